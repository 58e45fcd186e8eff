#include "race/RaceControlSettings.h"

#include "common/RecordReader.h"
#include "common/TextFile.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>

namespace hb {

namespace {

constexpr int FieldCount = 11;

RaceControlSettings designValues(const QString &path, const QString &why)
{
    RaceControlSettings s;
    s.problem = QStringLiteral("The race clock settings in %1 could not be used: %2. "
                               "The design values are used instead: a 10 ms tick, steps of 1, "
                               "start lights every 500 ms.")
                    .arg(QDir::toNativeSeparators(path), why);
    return s;
}

// A whole number from 1 up to max, or nothing.
std::optional<int> wholeAtLeastOne(const QString &field, long long max)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > static_cast<double>(max))
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

QString raceControlSettingsPath(const DataRoot &root)
{
    return root.data(QStringLiteral("system/RaceControlSetup.ini"));
}

RaceControlSettings parseRaceControlSettings(const QByteArray &bytes, const QString &path)
{
    RecordReader reader(bytes);
    QString fields[FieldCount];
    for (int i = 0; i < FieldCount; ++i) {
        if (reader.atEnd())
            return designValues(path, QStringLiteral("it holds %1 of its %2 values").arg(i).arg(FieldCount));
        fields[i] = reader.text();
    }
    if (reader.malformed())
        return designValues(path,
            QStringLiteral("a value is damaged (a quote not closed, binary bytes or "
                           "a text far too long)"));

    struct Setting {
        int index; // 0-based field
        const char *what;
        long long max;
        int RaceControlSettings::*member;
    };
    static const Setting settings[] = {
        { 2, "the race clock tick (field 3)", std::numeric_limits<int>::max(),
            &RaceControlSettings::clockTickInterval },
        { 4, "the tenths step (field 5)", std::numeric_limits<int>::max(), &RaceControlSettings::tenthsStep },
        { 6, "the seconds step (field 7)", std::numeric_limits<int>::max(),
            &RaceControlSettings::secondsStep },
        { 8, "the hundredths step (field 9)", 32767, &RaceControlSettings::hundredthsStep },
        { 10, "the start-light interval (field 11)", std::numeric_limits<int>::max(),
            &RaceControlSettings::startLightInterval },
    };
    RaceControlSettings s;
    for (const Setting &setting : settings) {
        const std::optional<int> v = wholeAtLeastOne(fields[setting.index], setting.max);
        if (!v)
            return designValues(path,
                QStringLiteral("%1 is \"%2\", not a whole number of at least 1")
                    .arg(QLatin1String(setting.what), fields[setting.index]));
        s.*setting.member = *v;
    }
    return s;
}

RaceControlSettings readRaceControlSettings(const DataRoot &root)
{
    const QString path = raceControlSettingsPath(root);
    if (!fileExists(path))
        return designValues(path, QStringLiteral("the file was not found"));
    // Labels and numbers: a conversion from UTF-8 changes nothing they say, and
    // the start-up already told the official of it.
    const Result<TextContent> text = readTextFile(path);
    if (!text)
        return designValues(path, text.error().reason);
    return parseRaceControlSettings(text->bytes, path);
}

} // namespace hb
