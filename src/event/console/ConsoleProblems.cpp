/*
 * Holds the problems as a list of source and text pairs, searched by source, whose order is also
 * the order of the lines shown.
 */
#include "event/console/ConsoleProblems.h"

#include <QStringList>

#include <algorithm>

namespace hb {

void ConsoleProblems::show(ProblemSource source, const QString &text)
{
    const auto it = std::find_if(
        m_problems.begin(), m_problems.end(), [&](const auto &p) { return p.first == source; });
    // A source cleared and shown again goes last: Port, Log, then Port cleared and shown gives
    // Log, Port.
    if (it != m_problems.end())
        it->second = text;
    else
        m_problems.append({ source, text });
}

void ConsoleProblems::clear(ProblemSource source)
{
    m_problems.removeIf([&](const auto &p) { return p.first == source; });
}

bool ConsoleProblems::has(ProblemSource source) const
{
    return std::any_of(
        m_problems.begin(), m_problems.end(), [&](const auto &p) { return p.first == source; });
}

// An empty result can also mean an empty text was shown; has() tells the two apart.
QString ConsoleProblems::text(ProblemSource source) const
{
    for (const auto &p : m_problems) {
        if (p.first == source)
            return p.second;
    }
    return {};
}

QString ConsoleProblems::lines() const
{
    QStringList lines;
    for (const auto &p : m_problems)
        lines << p.second;
    return lines.join(QLatin1Char('\n'));
}

// Counts a Port entry even if its text is empty.
bool ConsoleProblems::linkDown(bool simulate) const
{
    return !simulate && has(ProblemSource::Port);
}

} // namespace hb
