#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace hb {

// What went wrong with a file, a port or a device, in words an official can act on.
struct Error {
    QString subject; // the file or device concerned, as the official would recognise it
    QString reason; // why, in plain words

    QString text() const
    {
        if (subject.isEmpty())
            return reason;
        return subject + QStringLiteral(": ") + reason;
    }
};

// A value or the error that prevented it.
template <typename T> class Result {
public:
    Result(T value)
        : m_data(std::move(value))
    {
    }
    Result(Error error)
        : m_data(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return std::get<T>(m_data); }
    T &value() & { return std::get<T>(m_data); }
    T &&value() && { return std::get<T>(std::move(m_data)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }
    const Error &error() const { return std::get<Error>(m_data); }

private:
    std::variant<T, Error> m_data;
};

// Success, or the error of a step that returns nothing.
class Status {
public:
    Status() = default;
    Status(Error error)
        : m_error(std::move(error))
    {
    }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

} // namespace hb
