/*
 * Holds the README and the manual to what the program really does. One test presses the sound
 * buttons with no clips in place, collects the file each one asks for, and compares that with the
 * table parsed from the README. The other looks for the install command with the project's version
 * in both documents.
 */
#include "files/DataRoot.h"
#include "support/TestRoot.h"
#include "ui/ControlNames.h"
#include "ui/SoundControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;

namespace {

// A player that is never asked: every clip is missing in the test's root.
class SilentPlayer : public SoundPlayer {
public:
    void stop() override { }
    Status play(const QString &) override { return {}; }
};

// Button caption -> file, from the README's "Sound clips" table.
QMap<QString, QString> readmeSoundTable()
{
    QFile f(QDir::cleanPath(test::fixturePath(QStringLiteral("../../README.md"))));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype from = text.indexOf(QLatin1String("## Sound clips"));
    // The section runs to the next second-level heading; starting one character on keeps the
    // search past its own heading.
    const qsizetype to = text.indexOf(QLatin1String("\n## "), from + 1);
    QMap<QString, QString> table;
    for (const QString &line : text.mid(from, to - from).split(u'\n')) {
        if (!line.startsWith(u'|') || line.contains(QLatin1String("---"))
            || line.contains(QLatin1String("Button")))
            continue;
        const QStringList cells = line.split(u'|');
        // A row may hold several caption and file pairs side by side. "| A | a.wav | B | b.wav |"
        // splits into six cells with empty ones at both ends, so i takes 1 and 3.
        for (qsizetype i = 1; i + 1 < cells.size(); i += 2) {
            // Skips the blank pair that fills up a short last row.
            if (!cells[i].trimmed().isEmpty())
                table.insert(cells[i].trimmed(), cells[i + 1].trimmed());
        }
    }
    return table;
}

} // namespace

TEST(Readme, TheSoundTableNamesEveryButtonAndItsFile)
{
    // The console's own buttons: a press with no clip in place names the file it wanted.
    QTemporaryDir dir;
    SoundControl sounds(DataRoot(dir.path()), std::make_unique<SilentPlayer>());
    QString lastProblem;
    QObject::connect(&sounds, &SoundControl::problem, [&](const QString &t) { lastProblem = t; });
    QMap<QString, QString> buttons;
    for (QPushButton *b : sounds.findChildren<QPushButton *>()) {
        if (b->objectName() == names::soundFrame::soundOff) // Sound OFF plays nothing
            continue;
        // Without this, a button that reports nothing would be credited with the previous button's
        // file.
        lastProblem.clear();
        b->click();
        static const QRegularExpression wav(QStringLiteral("([^/\\s]+\\.wav)"));
        buttons.insert(b->text(), wav.match(lastProblem).captured(1));
    }
    // The map is keyed by caption, so two buttons with the same caption would lower this count.
    ASSERT_EQ(buttons.size(), 20);
    EXPECT_EQ(buttons.value(QStringLiteral("Old")), QStringLiteral("OldHorn.wav"));
    EXPECT_EQ(readmeSoundTable(), buttons);
}

TEST(Readme, TheAptLineInTheReadmeAndTheManualNamesThisVersionsPackage)
{
    // The package's file name: heatboard_<version>-<Debian release>_<arch>.deb.
    const QString line = QStringLiteral("sudo apt install ./heatboard_%1-1_amd64.deb\n")
                             .arg(QStringLiteral(HEATBOARD_PROJECT_VERSION));
    for (const char *document : { "../../README.md", "../../docs/manual.md" }) {
        QFile f(QDir::cleanPath(test::fixturePath(QString::fromLatin1(document))));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << document;
        const QString text = QString::fromUtf8(f.readAll());
        // The newlines on both sides make this match a whole line only.
        EXPECT_TRUE(text.contains(u'\n' + line)) << document << " lacks " << line.toStdString();
    }
}
