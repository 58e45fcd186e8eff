#include "event/heat/RaceControlSettings.h"

#include "event/heat/RaceClockDigits.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/RecordReader.h"
#include "files/TextFile.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>

namespace hb {

namespace {

constexpr int FieldCount = 11;
constexpr int MinStartLightMs = 100;
constexpr int MaxStartLightMs = 5000;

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

// Why the race clock would not keep real time with these settings, or nothing
// when it does: every tick must add exactly its own length to the value shown
// until the clock stops at 9.99, which must be when ten seconds are up (or at
// 9.99 seconds, as with the design's 10 ms tick adding a hundredth). The value
// grows on every tick, so this takes at most a thousand of them.
std::optional<QString> clockFault(const RaceControlSettings &s)
{
    RaceClockDigits clock;
    for (long long k = 1;; ++k) {
        clock.tick(s);
        const long long elapsedMs = k * s.clockTickInterval;
        const bool stopped = clock.value() == 999;
        const bool keepsTime = clock.value() * 10LL == elapsedMs || (stopped && elapsedMs == 10000);
        if (!keepsTime)
            return QStringLiteral("with a tick of %1 ms and steps of %2 (tenths), %3 (seconds) and %4 "
                                  "(hundredths) the race clock would not keep real time: it would show "
                                  "%5 after %6 ms")
                .arg(s.clockTickInterval)
                .arg(s.tenthsStep)
                .arg(s.secondsStep)
                .arg(s.hundredthsStep)
                .arg(format0_00(clock.value() / 100.0))
                .arg(elapsedMs);
        if (stopped)
            return std::nullopt;
    }
}

} // namespace

QString raceControlSettingsPath(const DataRoot &root)
{
    return root.data(files::raceControlSettings);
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
    // Lights faster than this cannot be seen; slower ones keep the track waiting.
    if (s.startLightInterval < MinStartLightMs || s.startLightInterval > MaxStartLightMs)
        return designValues(path,
            QStringLiteral("the start-light interval (field 11) is %1 ms, outside %2 to %3 ms")
                .arg(s.startLightInterval)
                .arg(MinStartLightMs)
                .arg(MaxStartLightMs));
    if (const std::optional<QString> fault = clockFault(s))
        return designValues(path, *fault);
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
