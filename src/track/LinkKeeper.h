#pragma once

#include "track/ControllerLink.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hb {

class LinkLoan;

// The program's one link to the track controller, lent to one window at a
// time (Race Control or the Control Panel), so that two windows never open
// the same port against each other. Each loan is a link of its own to the
// window: while it is lent on to another borrower it is quiet (it hears
// nothing, sends nothing and says nothing), and it is live again when that
// borrower gives the link back. The real link is made on the first loan.
class LinkKeeper : public QObject {
    Q_OBJECT
public:
    enum class Borrower { RaceControl, ControlPanel };
    using MakeLink = std::function<std::unique_ptr<ControllerLink>()>;

    explicit LinkKeeper(MakeLink make, QObject *parent = nullptr);
    ~LinkKeeper() override;

    // The link for who from now on; the borrower who had it gets it back when
    // the loan ends (it is destroyed). Ask refusal() first: a heat on the
    // track is never cut off.
    std::unique_ptr<LinkLoan> lend(Borrower who);
    // Why who cannot have the link now, in plain words; empty when it can.
    QString refusal(Borrower who) const;
    // The borrower the link is lent to now, if any.
    std::optional<Borrower> holder() const;

private:
    friend class LinkLoan;
    ControllerLink &link();
    void ended(LinkLoan *loan);
    void activate(LinkLoan *loan);
    LinkLoan *active() const { return m_loans.empty() ? nullptr : m_loans.back(); }

    MakeLink m_make;
    std::unique_ptr<ControllerLink> m_link;
    std::vector<LinkLoan *> m_loans; // the live one last; the others wait for it
};

// One window's loan of the keeper's link.
class LinkLoan : public ControllerLink {
    Q_OBJECT
public:
    ~LinkLoan() override;

    // Whether the borrower is in the middle of a heat that taking the link
    // would cut off (asked by the keeper before it lends the link on).
    void setBusy(std::function<bool()> busy) { m_busy = std::move(busy); }
    bool busy() const { return m_busy && m_busy(); }
    LinkKeeper::Borrower borrower() const { return m_borrower; }
    // The link is this loan's now: it hears and sends.
    bool isLive() const;

    bool ensureOpen() override;
    bool send(const QByteArray &message) override;
    bool isOpen() const override;
    void close() override;
    QString deviceName() const override;
    void setReading(bool reading) override;
    void setLineSettings(const PortSettings &settings) override;
    std::optional<std::int64_t> lastArrivalNs() const override;
    LineTiming lineTiming() const override;
    int unhandledInput() const override;
    QString openFailure() const override;

private:
    friend class LinkKeeper;
    LinkLoan(LinkKeeper &keeper, LinkKeeper::Borrower borrower);
    // The keeper's link is this loan's from now on: the loan's own settings go to it.
    void takeOver();

    LinkKeeper *m_keeper;
    LinkKeeper::Borrower m_borrower;
    std::function<bool()> m_busy;
    bool m_reading = true;
    std::optional<PortSettings> m_lineSettings;
};

} // namespace hb
