#include "track/LinkKeeper.h"

#include <algorithm>

namespace hb {

namespace {

QString borrowerWords(LinkKeeper::Borrower who)
{
    switch (who) {
    case LinkKeeper::Borrower::RaceControl: return QStringLiteral("Race Control");
    case LinkKeeper::Borrower::ControlPanel: break;
    }
    return QStringLiteral("the Control Panel");
}

} // namespace

LinkKeeper::LinkKeeper(MakeLink make, QObject *parent)
    : QObject(parent)
    , m_make(std::move(make))
{
}

LinkKeeper::~LinkKeeper()
{
    // Loans that outlive the keeper go quiet for good.
    for (LinkLoan *loan : m_loans)
        loan->m_keeper = nullptr;
    if (m_link) {
        m_link->disconnect(this);
        m_link->close();
    }
}

ControllerLink &LinkKeeper::link()
{
    if (!m_link) {
        m_link = m_make();
        // What the line says reaches the live loan only.
        connect(m_link.get(), &ControllerLink::characterReceived, this, [this](char c, std::int64_t ns) {
            if (LinkLoan *loan = active())
                emit loan->characterReceived(c, ns);
        });
        connect(m_link.get(), &ControllerLink::problem, this, [this](const QString &text) {
            if (LinkLoan *loan = active())
                emit loan->problem(text);
        });
        connect(m_link.get(), &ControllerLink::recovered, this, [this] {
            if (LinkLoan *loan = active())
                emit loan->recovered();
        });
        connect(m_link.get(), &ControllerLink::slowLine, this, [this](const QString &text) {
            if (LinkLoan *loan = active())
                emit loan->slowLine(text);
        });
    }
    return *m_link;
}

std::unique_ptr<LinkLoan> LinkKeeper::lend(Borrower who)
{
    std::unique_ptr<LinkLoan> loan(new LinkLoan(*this, who));
    if (LinkLoan *before = active(); before && m_link)
        m_link->close(); // the next borrower opens the port afresh, with its own settings
    m_loans.push_back(loan.get());
    activate(loan.get());
    return loan;
}

QString LinkKeeper::refusal(Borrower who) const
{
    const LinkLoan *now = active();
    if (!now || now->borrower() == who || !now->busy())
        return {};
    return QStringLiteral("%1 is racing a heat on the track controller's port. Open %2 once the heat is "
                          "over.")
        .arg(borrowerWords(now->borrower()), borrowerWords(who));
}

std::optional<LinkKeeper::Borrower> LinkKeeper::holder() const
{
    if (const LinkLoan *now = active())
        return now->borrower();
    return std::nullopt;
}

void LinkKeeper::ended(LinkLoan *loan)
{
    const bool wasLive = loan == active();
    m_loans.erase(std::remove(m_loans.begin(), m_loans.end(), loan), m_loans.end());
    if (!wasLive)
        return;
    if (m_link)
        m_link->close();
    if (LinkLoan *back = active())
        activate(back);
}

void LinkKeeper::activate(LinkLoan *loan)
{
    link();
    loan->takeOver();
}

LinkLoan::LinkLoan(LinkKeeper &keeper, LinkKeeper::Borrower borrower)
    : m_keeper(&keeper)
    , m_borrower(borrower)
{
}

LinkLoan::~LinkLoan()
{
    if (m_keeper)
        m_keeper->ended(this);
}

bool LinkLoan::isLive() const
{
    return m_keeper && m_keeper->active() == this;
}

void LinkLoan::takeOver()
{
    ControllerLink &link = m_keeper->link();
    link.setReading(m_reading);
    if (m_lineSettings)
        link.setLineSettings(*m_lineSettings);
}

bool LinkLoan::ensureOpen()
{
    return isLive() && m_keeper->link().ensureOpen();
}

bool LinkLoan::send(const QByteArray &message)
{
    return isLive() && m_keeper->link().send(message);
}

bool LinkLoan::isOpen() const
{
    return isLive() && m_keeper->m_link->isOpen();
}

void LinkLoan::close()
{
    if (isLive())
        m_keeper->link().close();
}

QString LinkLoan::deviceName() const
{
    return m_keeper ? m_keeper->link().deviceName() : QString();
}

void LinkLoan::setReading(bool reading)
{
    m_reading = reading;
    if (isLive())
        m_keeper->link().setReading(reading);
}

void LinkLoan::setLineSettings(const PortSettings &settings)
{
    m_lineSettings = settings;
    if (isLive())
        m_keeper->link().setLineSettings(settings);
}

std::optional<std::int64_t> LinkLoan::lastArrivalNs() const
{
    return isLive() ? m_keeper->m_link->lastArrivalNs() : std::nullopt;
}

LineTiming LinkLoan::lineTiming() const
{
    return isLive() ? m_keeper->m_link->lineTiming() : LineTiming {};
}

int LinkLoan::unhandledInput() const
{
    return isLive() ? m_keeper->m_link->unhandledInput() : 0;
}

QString LinkLoan::openFailure() const
{
    return isLive() ? m_keeper->m_link->openFailure() : QString();
}

} // namespace hb
