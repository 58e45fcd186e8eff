/*
 * Detects control characters in a text, and writes them out, blanks them or names their kinds.
 * Everything rests on isControl, Unicode's control category, which also covers tab, CR and LF;
 * where those three get wording of their own they have to be told apart from the rest.
 */
#include "event/core/ControlCharacters.h"

#include <QStringList>

#include <algorithm>

namespace hb {

namespace {

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

bool holdsControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isControl);
}

QString controlCharactersShown(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The three named characters come before isControl, which would match them too and show
        // them as "[control character]".
        if (c == u'\t')
            out += QStringLiteral("[tab]");
        else if (c == u'\r')
            out += QStringLiteral("[CR]");
        else if (c == u'\n')
            out += QStringLiteral("[LF]");
        else if (isControl(c))
            out += QStringLiteral("[control character]");
        else
            out += c;
    }
    return out;
}

QString controlCharactersAsBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (isControl(c)) {
            // One blank for each run: "ANN", tab, LF, "BELL" becomes "ANN BELL".
            if (!inRun)
                out += u' ';
            inRun = true;
            continue;
        }
        inRun = false;
        out += c;
    }
    return out.trimmed();
}

QString controlCharactersNamed(const QString &text)
{
    const bool tab = text.contains(u'\t');
    const bool lineBreak = std::any_of(text.cbegin(), text.cend(), isLineBreak);
    const bool other = std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return isControl(c) && c != u'\t' && !isLineBreak(c); });
    QStringList kinds;
    if (tab)
        kinds << QStringLiteral("a tab");
    if (lineBreak)
        kinds << QStringLiteral("a line break");
    if (other)
        kinds << QStringLiteral("a control character");
    // Three kinds read "a tab, a line break and a control character"; a single kind needs no
    // joining.
    if (kinds.size() > 1) {
        const QString last = kinds.takeLast();
        return kinds.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    }
    // With no kinds, value(0) gives an empty string where kinds[0] would be out of range.
    return kinds.value(0);
}

} // namespace hb
