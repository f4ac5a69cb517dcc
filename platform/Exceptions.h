#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tagcarry {

// Base of every failure the program raises: carries only its message.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }
  const std::string& message() const noexcept { return Message; }

private:
  std::string Message;
};

// A list read or changed at an index outside its entries.
class EListError : public Exception {
public:
  using Exception::Exception;
};

// Raises EListError ("List index out of bounds (Index)").
[[noreturn]] void RaiseListIndexError(long long Index);

// A file that could not be opened, created, read or written.
class EFileError : public Exception {
public:
  explicit EFileError(std::string message, std::string reason = {})
      : Exception(std::move(message)), Reason(std::move(reason)) {}
  // The system's reason alone ("Permission denied"), where the raiser gave it.
  const std::string& reason() const noexcept { return Reason; }

private:
  std::string Reason;
};

class EFOpenError : public EFileError {
public:
  using EFileError::EFileError;
};

class EFCreateError : public EFileError {
public:
  using EFileError::EFileError;
};

class EReadError : public EFileError {
public:
  using EFileError::EFileError;
};

class EWriteError : public EFileError {
public:
  using EFileError::EFileError;
};

} // namespace tagcarry
