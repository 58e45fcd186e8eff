// A core header that reaches into the windows' layer; the layering check must refuse it.
#pragma once
#include <QString>
#include <QtWidgets/QMessageBox>
