#include "files/PrintedLine.h"

#include "files/TextCodec.h"

namespace hb {

PrintedLine &PrintedLine::item(const QString &text)
{
    m_line += text;
    return *this;
}

PrintedLine &PrintedLine::zone()
{
    // Current column is length + 1; the next zone start must leave a blank.
    const qsizetype used = m_line.size();
    qsizetype next = 1;
    while (next <= used + 1)
        next += ZoneWidth;
    m_line += QString(next - 1 - used, QLatin1Char(' '));
    return *this;
}

PrintedLine &PrintedLine::column(int n)
{
    if (n < 1)
        n = 1;
    if (m_line.size() >= n) {
        end();
    }
    m_line += QString(n - 1 - m_line.size(), QLatin1Char(' '));
    return *this;
}

PrintedLine &PrintedLine::blanks(int n)
{
    if (n > 0)
        m_line += QString(n, QLatin1Char(' '));
    return *this;
}

PrintedLine &PrintedLine::end()
{
    m_done += encodeText(m_line);
    m_done += "\r\n";
    m_line.clear();
    return *this;
}

QByteArray PrintedLine::bytes() const
{
    QByteArray out = m_done;
    if (!m_line.isEmpty()) {
        out += encodeText(m_line);
        out += "\r\n";
    }
    return out;
}

QByteArray PrintedLine::take()
{
    QByteArray out = bytes();
    m_done.clear();
    m_line.clear();
    return out;
}

QByteArray PrintedLine::line(const QString &text)
{
    return encodeText(text) + "\r\n";
}

} // namespace hb
