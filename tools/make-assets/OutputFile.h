// SPDX-License-Identifier: GPL-3.0-or-later
// How the generator writes its outputs: to a temporary file beside the
// target, renamed over it once complete, so a failed run never leaves half a
// file where the build looks for a whole one. Both return an empty string or
// what went wrong.
#pragma once

#include <cstddef>
#include <string>

namespace art {

// Writes size bytes to path.
std::string WriteOutputFile(const std::string& path, const void* data, size_t size);
// Renames the finished temporary file temp over path; removes it when that fails.
std::string PublishOutput(const std::string& temp, const std::string& path);

}  // namespace art
