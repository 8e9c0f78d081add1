#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// Values from the operating system's random source (getrandom), for secrets such as the codes
// that let a table report its result: never from the draw's seeded generator, so QUORVANE_SEED
// cannot make them known in advance.

// length characters, each chosen uniformly from alphabet (at most 256 characters).
std::string systemRandomText(std::size_t length, std::string_view alphabet);

}  // namespace quorvane
