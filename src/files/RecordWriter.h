#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <variant>

namespace hb {

// One field of a written record: text is quoted, a number is written bare.
class Field {
public:
    static Field text(QString value) { return Field(std::move(value)); }
    static Field number(long long value) { return Field(value); }
    static Field number(int value) { return Field(static_cast<long long>(value)); }

    bool isText() const { return std::holds_alternative<QString>(m_value); }
    const QString &textValue() const { return std::get<QString>(m_value); }
    long long numberValue() const { return std::get<long long>(m_value); }

private:
    explicit Field(QString v)
        : m_value(std::move(v))
    {
    }
    explicit Field(long long v)
        : m_value(v)
    {
    }
    std::variant<QString, long long> m_value;
};

// Composes lines in written-record form: "JANE ROE",3 CR LF.
// A field written with the line kept open is followed by its comma; a later
// record() continues that line, and endLine() ends it as it stands.
class RecordWriter {
public:
    // Writes the fields and ends the line.
    RecordWriter &record(std::initializer_list<Field> fields);
    // Writes the fields, each followed by its comma, and keeps the line open.
    RecordWriter &openFields(std::initializer_list<Field> fields);
    RecordWriter &openField(const Field &field);
    RecordWriter &endLine();

    const QByteArray &bytes() const { return m_bytes; }
    QByteArray take() { return std::exchange(m_bytes, {}); }

    // Why the first text that the files' character set cannot hold cannot be
    // stored; empty when every text could. Writers refuse such bytes.
    const QString &refusal() const { return m_refusal; }

    // A text that a quoted field can carry: no double quote, no line break.
    static bool canCarry(const QString &text);

private:
    void put(const Field &field);
    QByteArray m_bytes;
    QString m_refusal;
};

} // namespace hb
