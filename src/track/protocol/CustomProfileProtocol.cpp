#include "track/protocol/CustomProfileProtocol.h"

#include <QFileInfo>
#include <QSettings>

namespace hb {

namespace {
QByteArray commandText(const QSettings &s, const char *key)
{
    QString v = s.value(QLatin1String(key)).toString();
    v.replace(QLatin1String("<space>"), QLatin1String(" "));
    return v.toLatin1();
}

bool readLine(const QSettings &s, PortSettings *p, QString *error)
{
    bool ok = true;
    p->baudRate = s.value(QStringLiteral("line/baud"), 9600).toInt(&ok);
    if (!ok || p->baudRate < 50 || p->baudRate > 921600) {
        *error = QStringLiteral("[line] baud is not a baud rate");
        return false;
    }
    const int bits = s.value(QStringLiteral("line/dataBits"), 8).toInt(&ok);
    if (!ok || bits < 5 || bits > 8) {
        *error = QStringLiteral("[line] dataBits must be 5 to 8");
        return false;
    }
    p->dataBits = static_cast<QSerialPort::DataBits>(bits);
    const QString parity
        = s.value(QStringLiteral("line/parity"), QStringLiteral("none")).toString().toLower();
    if (parity == QLatin1String("none"))
        p->parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("even"))
        p->parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("odd"))
        p->parity = QSerialPort::OddParity;
    else {
        *error = QStringLiteral("[line] parity must be none, even or odd");
        return false;
    }
    const int stop = s.value(QStringLiteral("line/stopBits"), 1).toInt(&ok);
    if (!ok || (stop != 1 && stop != 2)) {
        *error = QStringLiteral("[line] stopBits must be 1 or 2");
        return false;
    }
    p->stopBits = stop == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop;
    return true;
}

bool readCommands(const QSettings &s, TimerCommands *c, QString *error)
{
    const QString t
        = s.value(QStringLiteral("commands/terminator"), QStringLiteral("none")).toString().toLower();
    if (t == QLatin1String("none"))
        c->terminator.clear();
    else if (t == QLatin1String("cr"))
        c->terminator = "\r";
    else if (t == QLatin1String("lf"))
        c->terminator = "\n";
    else if (t == QLatin1String("crlf"))
        c->terminator = "\r\n";
    else {
        *error = QStringLiteral("[commands] terminator must be none, cr, lf or crlf");
        return false;
    }
    c->identify = commandText(s, "commands/identify");
    c->reset = commandText(s, "commands/reset");
    c->start = commandText(s, "commands/start");
    c->force = commandText(s, "commands/force");
    c->resultRequest = commandText(s, "commands/resultRequest");
    c->gate = commandText(s, "commands/gate");
    c->gateOpenReply
        = s.value(QStringLiteral("commands/gateOpenReply"), QStringLiteral("1")).toString().toLatin1();
    c->clearMasks = commandText(s, "commands/clearMasks");
    c->mask = commandText(s, "commands/mask");
    const QString by
        = s.value(QStringLiteral("commands/maskLane"), QStringLiteral("letter")).toString().toLower();
    if (by != QLatin1String("letter") && by != QLatin1String("digit")) {
        *error = QStringLiteral("[commands] maskLane must be letter or digit");
        return false;
    }
    c->maskByLetter = by == QLatin1String("letter");
    return true;
}

bool readEntry(const QStringList &items, ResultLineForm *f, QString *error)
{
    using F = ResultLineForm::Field;
    bool lane = false;
    bool time = false;
    for (QString item : items) {
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        const QString word = item.toLower();
        if (word == QLatin1String("lane")) {
            f->entry.append({ F::Lane, {} });
            lane = true;
        } else if (word == QLatin1String("time")) {
            f->entry.append({ F::Time, {} });
            time = true;
        } else if (word == QLatin1String("place")) {
            f->entry.append({ F::Place, {} });
        } else if (word == QLatin1String("remark")) {
            f->entry.append({ F::Remark, {} });
        } else {
            bool optional
                = item.size() > 2 && item.startsWith(QLatin1Char('(')) && item.endsWith(QLatin1Char(')'));
            QString text = optional ? item.mid(1, item.size() - 2) : item;
            if (text.toLower() == QLatin1String("comma"))
                text = QStringLiteral(",");
            else if (text.toLower() == QLatin1String("space"))
                continue; // spaces between fields are always allowed
            f->entry.append({ optional ? F::OptionalLiteral : F::Literal, text.toLatin1() });
        }
    }
    if (!lane || !time) {
        *error = QStringLiteral("[result] entry needs a lane and a time");
        return false;
    }
    return true;
}

bool readForm(const QSettings &s, ResultLineForm *f, QString *error)
{
    QStringList items = s.value(QStringLiteral("result/entry")).toStringList();
    if (items.size() == 1)
        items = items.first().split(QLatin1Char(','));
    if (!readEntry(items, f, error))
        return false;
    const QString lane
        = s.value(QStringLiteral("result/lane"), QStringLiteral("letter")).toString().toLower();
    if (lane != QLatin1String("letter") && lane != QLatin1String("digit")) {
        *error = QStringLiteral("[result] lane must be letter or digit");
        return false;
    }
    f->laneForm = lane == QLatin1String("letter") ? ResultLineForm::LaneForm::Letter
                                                  : ResultLineForm::LaneForm::Digit;
    using P = ResultLineForm::PlaceForm;
    const QString place
        = s.value(QStringLiteral("result/place"), QStringLiteral("none")).toString().toLower();
    const QList<std::pair<QString, P>> places { { QStringLiteral("none"), P::None },
        { QStringLiteral("marks"), P::Marks }, { QStringLiteral("letters"), P::LowerLetters },
        { QStringLiteral("marksorletters"), P::MarksOrLowerLetters },
        { QStringLiteral("digits"), P::Digits } };
    bool known = false;
    for (const auto &[name, form] : places) {
        if (name == place) {
            f->placeForm = form;
            known = true;
        }
    }
    if (!known) {
        *error = QStringLiteral("[result] place must be none, marks, letters, marksorletters or digits");
        return false;
    }
    const QString lines
        = s.value(QStringLiteral("result/lines"), QStringLiteral("heat")).toString().toLower();
    if (lines != QLatin1String("heat") && lines != QLatin1String("lane")) {
        *error = QStringLiteral("[result] lines must be heat or lane");
        return false;
    }
    f->oneLinePerHeat = lines == QLatin1String("heat");
    f->endOfHeat = s.value(QStringLiteral("result/endOfHeat")).toString().toLatin1();
    f->placesByOrder = s.value(QStringLiteral("result/order"), QStringLiteral("times")).toString().toLower()
        == QLatin1String("finish");
    if (s.contains(QStringLiteral("result/noFinishWords"))) {
        f->noFinishWords.clear();
        QStringList words = s.value(QStringLiteral("result/noFinishWords")).toStringList();
        for (const QString &w : words)
            f->noFinishWords.append(w.trimmed().toLatin1());
    }
    return true;
}
} // namespace

CustomProfileProtocol::CustomProfileProtocol(
    QString title, PortSettings settings, TimerCommands commands, ResultLineForm form)
    : LineProtocol(QStringLiteral("custom"), QStringLiteral("custom"), std::move(title), settings,
        std::move(commands), std::move(form))
{
}

std::unique_ptr<CustomProfileProtocol> CustomProfileProtocol::fromFile(const QString &file, QString *error)
{
    QString why;
    if (!QFileInfo(file).isReadable()) {
        if (error)
            *error = QStringLiteral("The timer profile %1 cannot be read").arg(file);
        return nullptr;
    }
    QSettings s(file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("The timer profile %1 is damaged").arg(file);
        return nullptr;
    }
    PortSettings line;
    TimerCommands commands;
    ResultLineForm form;
    if (!readLine(s, &line, &why) || !readCommands(s, &commands, &why) || !readForm(s, &form, &why)) {
        if (error)
            *error = QStringLiteral("The timer profile %1: %2").arg(file, why);
        return nullptr;
    }
    const QString title = s.value(QStringLiteral("title"), QStringLiteral("Custom timer profile")).toString();
    return std::unique_ptr<CustomProfileProtocol>(
        new CustomProfileProtocol(title, line, std::move(commands), std::move(form)));
}

} // namespace hb
