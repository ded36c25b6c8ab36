// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz harness once on each file named on the command line, as
// libFuzzer does when it is given files: the harnesses' regression tests in
// a build without libFuzzer. Each input lies in a buffer of exactly its size,
// so that a reader going past its end is caught by the address sanitizer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 1;
    }
    // Named before the run, so that a crash shows which input it was.
    std::printf("Running: %s (%zu bytes)\n", argv[i], bytes.size());
    std::fflush(stdout);
    const auto input = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), input.get());
    LLVMFuzzerTestOneInput(input.get(), bytes.size());
  }
  std::printf("Executed %d inputs\n", argc - 1);
  return 0;
}
