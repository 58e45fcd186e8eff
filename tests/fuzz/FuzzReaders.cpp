// libFuzzer target: the input-record reader and the configuration readers must
// take any bytes without crashing, hanging or reading out of bounds.
#include "common/RecordReader.h"
#include "common/SiteConfig.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#if __has_include("race/RaceControlSettings.h")
#include "race/RaceControlSettings.h"
#define HEATBOARD_FUZZ_RACE_SETTINGS 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    hb::RecordReader reader(bytes);
    int fields = 0;
    // Every field read consumes input, so this ends; the bound is a second guard.
    while (!reader.atEnd() && fields < 1 << 20) {
        switch (fields % 3) {
        case 0: reader.text(); break;
        case 1: reader.number(); break;
        default: reader.integer(); break;
        }
        ++fields;
    }
    if (!reader.atEnd())
        __builtin_trap();

    const hb::SiteConfig site = hb::parseSiteConfig(bytes, QStringLiteral("setup.ini"));
    (void)site;
#ifdef HEATBOARD_FUZZ_RACE_SETTINGS
    (void)hb::parseRaceControlSettings(bytes, QStringLiteral("RaceControlSetup.ini"));
#endif
    return 0;
}
