#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

// A report as tables: what the printed pages, the standings window and the
// spreadsheet show of the day, laid out by whoever shows it.

struct ReportColumn {
    QString heading;
    int share = 1; // its part of the table's width
    bool number = false; // right-aligned, sorted and exported as a number
};

struct ReportRow {
    QStringList cells; // one per column
    QString key; // the racer the row is about ("NAME - CAR"), or empty
    int block = 0; // rows of one nonzero block (a heat's lanes) stay on one page
    bool strong = false; // set in bold: the heat's winner
};

struct ReportTable {
    QString title; // "Cubs", "Overall", "Groups 1-4 heats"
    QString note; // a line under the title: provisional, tie-breakers, a racer's score
    std::vector<ReportColumn> columns;
    std::vector<ReportRow> rows;
    QString empty; // said instead of rows when there are none
    bool keepTogether = false; // the whole table on one page where it fits

    // The column headings, and a row's cells as a spreadsheet takes them.
    QStringList headings() const;
};

struct Report {
    QString title; // the document's name: "Standings", "Race results", ...
    std::vector<ReportTable> tables;
    bool landscape = false;
};

// The leading number of a cell ("2nd" is 2, "2.503" is 2.503); 0 when it has none.
double cellNumber(const QString &cell, bool *ok = nullptr);

} // namespace hb
