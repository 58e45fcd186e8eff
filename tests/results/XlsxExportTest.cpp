// The day's workbook read back as a spreadsheet would: a sheet per table,
// numbers as numbers, texts as texts, and no formula anywhere (read with
// Python's zipfile and XML, apart from the library that wrote it).

#include "event/export/DayWorkbook.h"
#include "event/export/XlsxWorkbook.h"

#include "DayFixture.h"
#include "support/TestRoot.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// Each sheet as "== name" and then one line a row: cells "n:value" (a number),
// "s:text" (a shared or inline string) or "f:..." (a formula), tab-separated.
const char *const ReadBack = R"PY(
import sys, zipfile, re
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main',
      'r': 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
book = ET.fromstring(z.read('xl/workbook.xml'))
rels = ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))
target = {r.get('Id'): r.get('Target') for r in rels}
for sheet in book.find('m:sheets', ns):
    rid = sheet.get('{%s}id' % ns['r'])
    print('== ' + sheet.get('name'))
    data = ET.fromstring(z.read('xl/' + target[rid]))
    for row in data.iter('{%s}row' % ns['m']):
        cells = []
        col = 0
        for c in row.findall('m:c', ns):
            letters = re.match('[A-Z]+', c.get('r')).group(0)
            index = 0
            for ch in letters:
                index = index * 26 + ord(ch) - 64
            while col < index - 1:
                cells.append('')
                col += 1
            if c.find('m:f', ns) is not None:
                cells.append('f:' + (c.find('m:f', ns).text or ''))
            elif c.get('t') == 's':
                cells.append('s:' + shared[int(c.find('m:v', ns).text)])
            elif c.get('t') == 'inlineStr':
                cells.append('s:' + ''.join(t.text or '' for t in c.iter('{%s}t' % ns['m'])))
            else:
                cells.append('n:' + c.find('m:v', ns).text)
            col += 1
        print('\t'.join(cells))
)PY";

// Runs the script with the workbook's path as its first argument and returns what it printed, a
// line each. Empty lines are dropped, so a row without cells leaves no trace. The checks are
// EXPECT, since gtest's ASSERT cannot be used in a function that returns a value.
QStringList readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("python3"), { QStringLiteral("-c"), QString::fromUtf8(ReadBack), path });
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The rows of one sheet.
QStringList sheet(const QStringList &lines, const QString &name)
{
    // The whole line must match, so a sheet whose name merely begins the same is not taken. A
    // sheet that is not there gives an empty list.
    const qsizetype at = lines.indexOf(QStringLiteral("== ") + name);
    if (at < 0)
        return {};
    QStringList rows;
    // The rows end at the next sheet's heading or at the end of the output. A row's line begins
    // with a cell's type letter or a tab, so it cannot be taken for a heading.
    for (qsizetype i = at + 1; i < lines.size() && !lines[i].startsWith(QStringLiteral("== ")); ++i)
        rows << lines[i];
    return rows;
}

TEST(Xlsx, TheRacedDayReadsBackSheetBySheet)
{
    TestRoot root;
    copyRacedDay(root);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("day.xlsx"));
    QStringList notes;
    ASSERT_TRUE(exportDayWorkbook(racedDayContext(root), true, path, &notes).ok());
    const QStringList lines = readBack(path);
    QStringList names;
    for (const QString &l : lines) {
        if (l.startsWith(QStringLiteral("== ")))
            names << l.mid(3);
    }
    // The list is compared whole, so the order of the sheets counts as well as their names.
    EXPECT_EQ(names,
        QStringList({ "Registry", "Heat schedule", "Heat times", "Cubs", "Scouts", "Ventures", "Rovers",
            "Overall", "Open Class", "Turtle and Rabbit" }));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("\tf:"))) << "a formula";
    const QStringList cubs = sheet(lines, QStringLiteral("Cubs"));
    ASSERT_EQ(cubs.size(), 4); // the heading and the three places taken
    EXPECT_EQ(cubs[0], QStringLiteral("s:Place\ts:Name\ts:Car\ts:Score\ts:mph\ts:Note"));
    // The place stays text while car, score and speed are numbers. The heading has six columns and
    // this row five cells, because nothing is written under Note.
    EXPECT_EQ(cubs[1], QStringLiteral("s:1st\ts:AMY\tn:11\tn:2.503\tn:217.9"));
    const QStringList times = sheet(lines, QStringLiteral("Heat times"));
    // Stops here if there is no row below the heading, since the next check reads times[1].
    ASSERT_GT(times.size(), 1);
    EXPECT_EQ(times[1],
        QStringLiteral("s:Groups 1-4\tn:1\ts:AMY - 11\ts:CARL - 31\ts:OLA - 35\tn:2.22\tn:2.65\tn:3.1"));
}

TEST(Xlsx, CellsAreTextOrNumberNeverAFormula)
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("cells.xlsx"));
    // A sheet name may not hold brackets, colons, slashes or question marks. Each comes out as a
    // blank and the one left at the end is trimmed, so "]: " becomes three blanks in "Odd  names
    // a b".
    WorkbookSheet s { QStringLiteral("Odd [names]: a/b?"), { "Name", "Car", "Time" }, {}, { 1, 2 } };
    // Texts that a spreadsheet might calculate or reshape: "=SUM(A1:A3)" and "+1" must stay text,
    // and so must "007", which would lose its zeros as a number. "2.50" becomes the number 2.5 and
    // "-3" stays a number.
    s.rows << QStringList { "=SUM(A1:A3)", "007", "2.50" } << QStringList { "+1", "12a", "" }
           << QStringList { "ZO\u00cb", "-3", "9.99" };
    // Sheet names must differ within a workbook, so the same sheet given twice comes out the
    // second time with " (2)" after its name.
    WorkbookSheet again = s;
    ASSERT_TRUE(writeWorkbook(path, { s, again }).ok());
    const QStringList lines = readBack(path);
    // The row with "+1" ends after "12a": its empty third value leaves no cell at all, neither an
    // empty text nor a zero.
    EXPECT_EQ(lines,
        QStringList({ "== Odd  names   a b", "s:Name\ts:Car\ts:Time", "s:=SUM(A1:A3)\ts:007\tn:2.5",
            "s:+1\ts:12a", "s:ZO\u00cb\tn:-3\tn:9.99", "== Odd  names   a b (2)", "s:Name\ts:Car\ts:Time",
            "s:=SUM(A1:A3)\ts:007\tn:2.5", "s:+1\ts:12a", "s:ZO\u00cb\tn:-3\tn:9.99" }));
    // The folder does not exist, and the failure must come back in the result.
    EXPECT_FALSE(writeWorkbook(out.filePath(QStringLiteral("no/such/folder/x.xlsx")), { s }).ok());
}

} // namespace
