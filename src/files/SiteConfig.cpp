#include "files/SiteConfig.h"

#include "files/RecordReader.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

SiteConfig parseSiteConfig(const QByteArray &bytes, const QString &pathForMessages)
{
    SiteConfig c;
    RecordReader r(bytes);
    QString fields[20];
    double simulate = 1;
    int count = 0;
    for (int i = 1; i <= 19 && !r.atEnd(); ++i) {
        // Simulate mode is a number: "01" and "1.0" are 1 as well.
        if (i == 17)
            simulate = r.number();
        else
            fields[i] = r.text();
        count = i;
    }
    if (count >= 3)
        c.placeLine = fields[3];
    if (count >= 5)
        c.unitNumber = fields[5];
    if (count >= 7)
        c.regionName = fields[7];
    for (int g = 0; g < 4; ++g) {
        const int f = 9 + 2 * g;
        if (count >= f)
            c.groupNames[g] = fields[f];
    }
    if (count >= 17)
        c.simulate = simulate == 1;
    if (count >= 19 && !fields[19].trimmed().isEmpty())
        c.serialPort = fields[19].trimmed();
    if (count < 17) {
        c.problem = QDir::toNativeSeparators(pathForMessages)
            + QStringLiteral(" is incomplete (%1 of its 17 settings found); defaults are used for the rest.")
                  .arg(count);
    } else if (r.malformed()) {
        c.problem = QDir::toNativeSeparators(pathForMessages)
            + QStringLiteral(" has a malformed entry; please check it.");
    }
    return c;
}

SiteConfig readSiteConfig(const QString &path)
{
    Result<TextContent> text = readTextFile(path);
    if (!text) {
        SiteConfig c;
        c.problem = text.error().text() + QStringLiteral("; the default settings are used.");
        return c;
    }
    SiteConfig c = parseSiteConfig(text->bytes, path);
    if (!text->notice.isEmpty())
        c.problem = c.problem.isEmpty() ? text->notice : text->notice + u'\n' + c.problem;
    return c;
}

QByteArray defaultSetupIni()
{
    RecordWriter w;
    w.record({ Field::text(QStringLiteral("Heatboard site configuration")) });
    w.record(
        { Field::text(QStringLiteral("Place")), Field::text(QStringLiteral("Community Hall, Your Town")) });
    w.record({ Field::text(QStringLiteral("Unit number")), Field::text(QStringLiteral("000")) });
    w.record({ Field::text(QStringLiteral("Region")), Field::text(QStringLiteral("Your Region")) });
    for (int g = 1; g <= 4; ++g)
        w.record({ Field::text(QStringLiteral("Group %1 name").arg(g)),
            Field::text(QStringLiteral("GROUP %1").arg(g)) });
    w.record({ Field::text(QStringLiteral("Simulate mode (1 = on, 2 = off)")), Field::number(1) });
    return w.take();
}

} // namespace hb
