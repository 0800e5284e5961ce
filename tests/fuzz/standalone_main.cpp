// Runs a libFuzzer target without libFuzzer, so that every build (a sanitized one included) runs
// it in its tests: each file named on the command line, then a fixed set of pseudo-random inputs.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize(&argc, &argv) != 0) {
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(file), {}};
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    constexpr int kInputs = 150;
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int run = 0; run < kInputs; ++run) {
        std::vector<std::uint8_t> input(std::size_t(byte(random)) + 16);
        for (auto& value : input) {
            value = std::uint8_t(byte(random));
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    return 0;
}
