#pragma once
// The exception that the session and report constructors throw: a code that says which
// step failed and a value that carries the detail (a Windows Sockets error number or the
// server's status, by code). Thrown and caught by value; the automation layer turns the
// code into its istat result.
#include <cstdint>
#include <exception>

namespace qvlink {

class CQvIntException : public std::exception {
public:
    CQvIntException() = default;
    CQvIntException(std::int32_t code, std::int32_t value) : code_(code), value_(value) {}

    std::int32_t Code() const { return code_; }
    std::int32_t Value() const { return value_; }
    void ClearErrors()
    {
        code_ = 0;
        value_ = 0;
    }
    const char* what() const noexcept override { return "Quivra client failure"; }

private:
    std::int32_t code_ = 0;
    std::int32_t value_ = 0;
};

} // namespace qvlink
