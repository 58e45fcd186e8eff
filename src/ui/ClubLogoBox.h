#pragma once

#include "files/DataRoot.h"

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace hb {

// The club logo that heads every printed page and certificate: what is kept
// (its size, or why it cannot be read), a button to choose a PNG, JPEG or
// SVG picture and one to remove it. It takes effect at once: the logo is a
// file of Heatboard's own (data/system/logo.png), not a setting of setup.ini.
class ClubLogoBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ClubLogoBox(const DataRoot &root, QWidget *parent = nullptr);

    // What the box says of the logo now.
    QString status() const;

public slots:
    void showLogo();

private:
    void choose();
    void remove();

    DataRoot m_root;
    QLabel *m_status = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace hb
