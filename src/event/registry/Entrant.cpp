#include "event/registry/Entrant.h"

#include "files/Formats.h"

namespace hb {

namespace {
const QString Separator = QStringLiteral(" - ");
} // namespace

QString Entrant::heatText() const
{
    return name + Separator + formatHash(textToNumber(car));
}

QString Entrant::rosterText() const
{
    return name + Separator + car;
}

Entrant Entrant::parse(const QString &text)
{
    const qsizetype dash = text.lastIndexOf(Separator);
    if (dash < 0)
        return { text, QString() };
    return { text.left(dash), text.mid(dash + Separator.size()) };
}

} // namespace hb
