#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hb {

// "Enter Times...": the three lanes' racers of the heat on the console, a time
// box each and "no finish". OK is on only while every lane with a racer holds
// a time (checked as a time) or no finish; Cancel changes nothing. The console
// owns one, shown with open() so its timers keep running meanwhile.
class HandTimesDialog : public QDialog {
    Q_OBJECT
public:
    explicit HandTimesDialog(QWidget *parent);

    // Fills the dialog for heat number heat of the programme with these entrants ("" or "none": empty lane).
    // recorded: the heat's times as recorded ("9.99" for no finish), when it was.
    void setHeat(const QString &programme, int heat, const std::array<QString, 3> &entrants,
        const std::optional<std::array<QString, 3>> &recorded = std::nullopt);
    // The lanes' times in hundredths; nullopt: no finish (or an empty lane).
    std::array<std::optional<int>, 3> times() const;

private:
    void check();

    QLabel *m_heading = nullptr;
    std::array<QLabel *, 3> m_racer {};
    std::array<QLineEdit *, 3> m_time {};
    std::array<QCheckBox *, 3> m_noFinish {};
    std::array<bool, 3> m_hasRacer {};
    QLabel *m_note = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace hb
