// Which source an input model reads: the phone's on-screen controls or the host's named axes.
#pragma once

namespace Heliwing::InputModel {

enum class InputModelType { Mobile = 0, Keyboard = 1 };

} // namespace Heliwing::InputModel
