// Every seed and every crash input the fuzzers ever found goes through its target again, in every build
// (the asan preset included), so an old finding cannot come back unnoticed.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::filesystem::path> inputsOf(const std::string& folder, const char* target) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = std::filesystem::path(PP_FUZZ_DIR) / folder / target;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, EverySeedAndEveryCrashFoundSoFarRunsThroughCleanly) {
    const auto seeds = inputsOf("corpus", GetParam().name);
    // An empty or misplaced corpus would make this test pass on nothing.
    ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << GetParam().name;
    auto inputs = seeds;
    for (auto& crash : inputsOf("crashes", GetParam().name))
        inputs.push_back(std::move(crash));
    for (const auto& file : inputs) {
        SCOPED_TRACE(file.string());
        GetParam().run(readFile(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzReplay, testing::ValuesIn(fuzz::targets()),
                         [](const testing::TestParamInfo<fuzz::Target>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '_');
                             return name;
                         });

} // namespace
