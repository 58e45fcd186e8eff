#include "track/protocol/CustomProfileProtocol.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace hb {

namespace {
// A value as written: an unquoted value with commas comes back from QSettings
// as a list, and is joined again ("Race Over, done").
QString text(const QSettings &s, const QString &key, const QString &fallback = QString())
{
    const QVariant v = s.value(key, fallback);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

QByteArray commandText(const QSettings &s, const char *key)
{
    QString v = text(s, QLatin1String(key));
    v.replace(QLatin1String("<space>"), QLatin1String(" "));
    return v.toLatin1();
}

// The items of an entry: split on commas, except inside single quotes.
QStringList entryItems(const QString &value)
{
    QStringList items;
    QString item;
    bool quoted = false;
    for (QChar c : value) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            items << item;
            item.clear();
        } else {
            item += c;
        }
    }
    items << item;
    return items;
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
    c->gateOpenReply = text(s, QStringLiteral("commands/gateOpenReply"), QStringLiteral("1")).toLatin1();
    c->gateClosedReply = c->gateOpenReply == "0" ? "1" : "0";
    c->clearMasks = commandText(s, "commands/clearMasks");
    c->mask = commandText(s, "commands/mask");
    const QString by
        = s.value(QStringLiteral("commands/maskLane"), QStringLiteral("letter")).toString().toLower();
    if (by != QLatin1String("letter") && by != QLatin1String("digit")) {
        *error = QStringLiteral("[commands] maskLane must be letter or digit");
        return false;
    }
    c->maskByLetter = by == QLatin1String("letter");
    bool whole = false;
    const int gap = text(s, QStringLiteral("commands/gapMs"), QString::number(c->gapMs)).toInt(&whole);
    if (!whole || gap < 100 || gap > 5000) {
        *error = QStringLiteral("[commands] gapMs must be 100 to 5000 (milliseconds between two commands)");
        return false;
    }
    c->gapMs = gap;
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
        } else if (item.size() >= 3 && item.startsWith(u'\'') && item.endsWith(u'\'')) {
            // 'Lane', ',' : a literal written as it stands, even a field's name.
            f->entry.append({ F::Literal, item.mid(1, item.size() - 2).toLatin1() });
        } else if (item.size() >= 5 && item.startsWith(QLatin1String("('"))
            && item.endsWith(QLatin1String("')"))) {
            f->entry.append({ F::OptionalLiteral, item.mid(2, item.size() - 4).toLatin1() });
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
    const QStringList items = entryItems(text(s, QStringLiteral("result/entry")));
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
    using L = ResultLineForm::Lines;
    const QString lines = text(s, QStringLiteral("result/lines"), QStringLiteral("heat")).toLower();
    const QList<std::pair<QString, L>> lineForms { { QStringLiteral("heat"), L::Heat },
        { QStringLiteral("lane"), L::Lane }, { QStringLiteral("either"), L::Either },
        { QStringLiteral("separate"), L::LaneThenTime } };
    known = false;
    for (const auto &[name, form] : lineForms) {
        if (name == lines) {
            f->lines = form;
            known = true;
        }
    }
    if (!known) {
        *error = QStringLiteral("[result] lines must be heat, lane, either or separate");
        return false;
    }
    if (const QString end = text(s, QStringLiteral("result/endOfHeat")); !end.isEmpty())
        f->endWords = { end.toLatin1() };
    if (const QString go = text(s, QStringLiteral("result/startOfHeat")); !go.isEmpty())
        f->startWords = { go.toLatin1() };
    QString scale = text(s, QStringLiteral("result/timeScale"), QStringLiteral("0")).trimmed();
    if (scale.startsWith(QLatin1String("1/")))
        scale = scale.mid(2);
    bool whole = false;
    const int n = scale.toInt(&whole);
    if (!whole || !(n == 0 || n == 10 || n == 100 || n == 1000 || n == 10000 || n == 100000)) {
        *error = QStringLiteral("[result] timeScale must be 1/10, 1/100, 1/1000, 1/10000 or 1/100000");
        return false;
    }
    f->timeScale = n;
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
// Where "[group] key ..." of an error stands in the file: "line 7 (place=stars)".
QString whereIn(const QString &file, const QString &error)
{
    const qsizetype close = error.indexOf(u']');
    if (!error.startsWith(u'[') || close < 0)
        return {};
    const QString group = error.mid(1, close - 1);
    const QString key = error.mid(close + 1).trimmed().section(u' ', 0, 0);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString section;
    int number = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        ++number;
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (section.compare(group, Qt::CaseInsensitive) == 0
            && line.section(u'=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return QStringLiteral("line %1 (%2)").arg(number).arg(line);
    }
    return {};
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
        if (error) {
            const QString where = whereIn(file, why);
            *error = where.isEmpty() ? QStringLiteral("The timer profile %1: %2").arg(file, why)
                                     : QStringLiteral("The timer profile %1, %2: %3").arg(file, where, why);
        }
        return nullptr;
    }
    const QString title = text(s, QStringLiteral("title"), QStringLiteral("Custom timer profile"));
    return std::unique_ptr<CustomProfileProtocol>(
        new CustomProfileProtocol(title, line, std::move(commands), std::move(form)));
}

} // namespace hb
