#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// Values from the operating system's random source (getrandom), for secrets such as the codes
// that let a table report its result: never from the draw's seeded generator, so QUORVANE_SEED
// cannot make them known in advance.

// Texts of random characters, from bytes the system gives a block at a time: making the codes of
// every table of a round costs a few calls of the system, not one a character. The bytes left
// over are wiped when the object goes, so none stays in memory after the secrets it made.
class SystemRandomTexts {
public:
    SystemRandomTexts() = default;
    ~SystemRandomTexts();
    SystemRandomTexts(const SystemRandomTexts&) = delete;
    SystemRandomTexts& operator=(const SystemRandomTexts&) = delete;

    // length characters, each chosen uniformly from alphabet (at most 256 characters; an empty
    // text for an empty or longer alphabet).
    std::string next(std::size_t length, std::string_view alphabet);

private:
    std::uint8_t nextByte();
    void refill();

    std::uint8_t m_block[256] = {};
    std::size_t m_used = 0;
    std::size_t m_filled = 0;
};

// One text as SystemRandomTexts makes it.
std::string systemRandomText(std::size_t length, std::string_view alphabet);

}  // namespace quorvane
