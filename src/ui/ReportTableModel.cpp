/*
 * Serves a copied report table to Qt's views for reading: setTable swaps the whole table inside a
 * model reset, and the views then ask for the sizes, headings and cells. Under SortRole a column
 * gives values of one type, so a sorter compares numbers as numbers.
 */
#include "ui/ReportTableModel.h"

#include <QFont>

namespace hb {

ReportTableModel::ReportTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ReportTableModel::setTable(const ReportTable &table)
{
    // The reset makes views drop the indexes and sizes they hold, which may name rows the new
    // table lacks.
    beginResetModel();
    m_table = table;
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ReportRow &row = m_table.rows[size_t(index.row())];
    const ReportColumn &column = m_table.columns[size_t(index.column())];
    // A row with fewer cells than columns gives empty text here.
    const QString cell = row.cells.value(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return cell;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (column.number ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole: {
        if (!row.strong)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case SortRole:
        // Tested before the first column's rule, so a number there sorts by value: 9.5 before
        // 10.2, which text would reverse.
        if (column.number) {
            bool ok = false;
            const double n = cellNumber(cell, &ok);
            return ok ? QVariant(n) : QVariant(1e12); // an empty number sorts last
        }
        if (index.column() == 0)
            return index.row();
        // Folding case keeps "adam" beside "Adam".
        return cell.toCaseFolded();
    case KeyRole: return row.key;
    default: return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_table.columns[size_t(section)].heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::AlignVCenter | (m_table.columns[size_t(section)].number ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

} // namespace hb
