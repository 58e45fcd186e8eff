#include "files/SiteConfig.h"

#include <gtest/gtest.h>

using namespace hb;

TEST(SiteConfig, SimulateModeIsReadAsANumber)
{
    const QByteArray head = "\"x\",\"p\",\"Place\",\"u\",\"1\",\"r\",\"R\",\"g\",\"A\",\"g\",\"B\",\"g\","
                            "\"C\",\"g\",\"D\",\"s\",";
    const struct {
        const char *value;
        int mode;
        bool malformed;
    } cases[] = {
        { "1", 1, false }, { "01", 1, false }, { "1.0", 1, false }, { "1.00", 1, false }, { " 1 ", 1, false },
        { "+1", 1, false }, { "1e0", 1, false }, { "\"01\"", 1, false }, { "2", 2, false },
        { "2.0", 2, false }, { "1.5", 2, false }, { "0.999", 2, false }, { "-1", 2, false },
        { "11", 2, false }, { "yes", 2, true }, // not a number at all: off, and the official is told
    };
    for (const auto &c : cases) {
        const SiteConfig s = parseSiteConfig(head + c.value + "\r\n", QStringLiteral("setup.ini"));
        EXPECT_EQ(s.simulate, c.mode == 1) << c.value;
        EXPECT_EQ(!s.problem.isEmpty(), c.malformed) << c.value << ": " << s.problem.toStdString();
    }
}
