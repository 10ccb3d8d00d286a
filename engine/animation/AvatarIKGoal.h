// The four limb goals of a humanoid figure.
#pragma once

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

} // namespace engine
