#pragma once

#include <QByteArray>
#include <QString>

namespace hb {

// Reads fields in input-record form: fields are separated by commas or line
// ends; a double-quoted field is text without its quotes (commas inside belong
// to the text); an unquoted field is taken as it stands, or as a number.
// It never fails: malformed input gives fields as best it can and sets
// malformed(), so callers can tell the official which file was wrong.
//
// No field this program writes is longer than a text box holds or holds a
// control character (other than a tab), so such a field is damage: it counts
// as malformed, and an over-long one is cut to MaxFieldBytes, so a damaged file
// never puts megabytes of text into a racer's name or a window.
class RecordReader {
public:
    static constexpr qsizetype MaxFieldBytes = 32767;

    explicit RecordReader(QByteArray bytes);

    // True when nothing but blanks and line ends remains.
    bool atEnd() const;
    QString text();
    double number();
    // A whole number field; fractional parts are dropped, non-numbers give 0.
    long long integer();

    // A field was unterminated, too long or held a control character, or an
    // unquoted field did not hold a number where one was asked for.
    bool malformed() const { return m_malformed; }
    // Fields read so far.
    int fieldsRead() const { return m_fields; }
    // 1-based line of the next field, for messages.
    int line() const { return m_line; }
    // Where the last field read lies in the bytes: from its first byte (an
    // opening quote) to the end of its content (the closing quote included,
    // blanks and the separator after it not), so that a writer can put a new
    // value in its place and keep every other byte.
    qsizetype fieldStart() const { return m_fieldStart; }
    qsizetype fieldEnd() const { return m_fieldEnd; }

private:
    QString rawField(bool *quoted);
    void skipBlanks();
    QByteArray m_bytes;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_fields = 0;
    qsizetype m_fieldStart = 0;
    qsizetype m_fieldEnd = 0;
    bool m_malformed = false;
};

} // namespace hb
