#include "LaneScript.h"

#include <QStringList>

#include <cmath>
#include <random>

namespace hb {

std::optional<LaneTimes> parseLaneTimes(const QString &text, QString *error)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 3) {
        if (error)
            *error = QStringLiteral("\"%1\" needs three lane times separated by commas").arg(text);
        return std::nullopt;
    }
    LaneTimes times;
    for (int lane = 0; lane < 3; ++lane) {
        const QString field = fields[lane].trimmed();
        if (field.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            continue;
        bool ok = false;
        const double seconds = field.toDouble(&ok);
        if (!ok || !std::isfinite(seconds) || seconds < 0) {
            if (error)
                *error = QStringLiteral("lane %1 in \"%2\": \"%3\" is neither a time in seconds nor \"none\"")
                             .arg(lane + 1)
                             .arg(text, field);
            return std::nullopt;
        }
        times[lane] = seconds;
    }
    return times;
}

std::optional<std::vector<LaneTimes>> parseHeatScript(const QString &text, QString *error)
{
    std::vector<LaneTimes> heats;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty() && i == parts.size() - 1 && i > 0)
            break; // a trailing ";"
        QString why;
        const auto times = parseLaneTimes(part, &why);
        if (!times) {
            if (error)
                *error = QStringLiteral("heat %1: %2").arg(i + 1).arg(why);
            return std::nullopt;
        }
        heats.push_back(*times);
    }
    return heats;
}

LaneTimes defaultLaneTimes(unsigned seed, int heatIndex)
{
    std::mt19937 rng(seed * 7919u + unsigned(heatIndex));
    std::uniform_int_distribution<int> ms(2400, 3400);
    LaneTimes times;
    for (auto &t : times)
        t = ms(rng) / 1000.0;
    return times;
}

} // namespace hb
