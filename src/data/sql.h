#pragma once

#include <cstddef>

// A statement text the program may run. It can only be made from a string literal, so no
// text put together at run time (and so no typed input) can ever become SQL: values always
// travel as bound parameters behind the '?' placeholders.
class Sql {
public:
    template <std::size_t N> consteval Sql(const char (&text)[N]) : text_(text) {}

    constexpr const char* text() const { return text_; }

private:
    const char* text_;
};
