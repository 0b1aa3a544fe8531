#pragma once
// Outside text (a line of a table, a file name, an argument) as it may appear in a message: control
// characters escaped ("\n", "\x1b"), and anything past the limit cut, saying how long it was, so that
// one message stays one line of sane length whatever the input.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr std::size_t kPrintableLimit = 120;  // bytes of the input shown

// keep: control characters left as they are ("\n\t" for text that is laid out in lines already).
std::string Printable(std::string_view text, std::size_t limit = kPrintableLimit, std::string_view keep = {});

}  // namespace eng
