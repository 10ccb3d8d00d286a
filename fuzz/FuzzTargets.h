// What each fuzz target feeds one input to. Shared by the libFuzzer programs (entry/, clang only) and by
// the test that replays the seed corpora and every crash input found so far (tests/fuzz), so a finding
// stays a regression test in every build.
#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

// Decodes the bytes as an image under small limits.
void imageDecoder(std::string_view bytes);
// Fills a record of every field kind from the text, as one object and as an array of them.
void jsonFill(std::string_view text);
// Reads the text as a settings file.
void settingsReader(std::string_view text);
// Reads the text as a promotion feed: an array of flat entries of the feed's shape.
void promotionFeed(std::string_view text);
// A feed and its icon, split at the first NUL byte: the feed is read as the game reads it (a capped list)
// and the icon is decoded and shrunk for each entry that would get one, within the bounds the game keeps.
void feedWithIcons(std::string_view input);

struct Target {
    const char* name; // also the folder of its corpus and crash inputs
    void (*run)(std::string_view);
};
const std::vector<Target>& targets();

} // namespace fuzz
