#include "event/EventSettings.h"

#include "event/day/SiteSignals.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

namespace {

// The group names of Groups 1-4 head the groups in the standings sheet.
QStringList writtenStandings(const DataRoot &root)
{
    QStringList out;
    const QString path = root.data(files::groupsStandings);
    const Result<QByteArray> bytes = readFileOrEmpty(path);
    if (!bytes || !bytes->trimmed().isEmpty()) // one that cannot be read may hold them too
        out << QDir::toNativeSeparators(path);
    return out;
}

template <typename T> std::optional<T> changed(const T &now, const T &wanted)
{
    return now == wanted ? std::nullopt : std::optional<T>(wanted);
}

} // namespace

EventSettings eventSettingsInEffect(const TrackDay &context)
{
    EventSettings s;
    s.placeLine = context.site.placeLine;
    s.unitNumber = context.site.unitNumber;
    s.regionName = context.site.regionName;
    for (int g = 0; g < 4; ++g)
        s.groupNames[size_t(g)] = context.site.groupNames[g];
    s.simulate = context.site.simulate;
    return s;
}

EventSettingsPlan planEventSettings(
    const TrackDay &context, const EventSettings &wanted, bool raceControlOpen)
{
    const EventSettings now = eventSettingsInEffect(context);
    EventSettingsPlan plan;
    SiteEdits &e = plan.edits;
    e.placeLine = changed(now.placeLine, wanted.placeLine);
    e.unitNumber = changed(now.unitNumber, wanted.unitNumber);
    e.regionName = changed(now.regionName, wanted.regionName);
    bool namesChanged = false;
    for (size_t g = 0; g < 4; ++g) {
        e.groupNames[g] = changed(now.groupNames[g], wanted.groupNames[g]);
        namesChanged = namesChanged || e.groupNames[g].has_value();
    }
    if (now.simulate != wanted.simulate)
        e.simulate = wanted.simulate;

    QStringList refusals;
    const auto refuse = [&](const std::optional<QString> &text, const QString &what) {
        if (text) {
            if (const QString r = siteTextRefusal(what, *text); !r.isEmpty())
                refusals << r;
        }
    };
    refuse(e.placeLine, QStringLiteral("The place"));
    refuse(e.unitNumber, QStringLiteral("The unit number"));
    refuse(e.regionName, QStringLiteral("The region"));
    for (size_t g = 0; g < 4; ++g) {
        const QString what = QStringLiteral("The name of Group %1").arg(g + 1);
        refuse(e.groupNames[g], what);
        if (e.groupNames[g] && e.groupNames[g]->trimmed().isEmpty())
            refusals << what + QStringLiteral(" cannot be empty: it heads the group's roster and standings.");
    }
    if (namesChanged) {
        // The standings and the rosters tell the groups apart by their names.
        for (size_t a = 0; a < 4; ++a) {
            for (size_t b = a + 1; b < 4; ++b) {
                if (!wanted.groupNames[a].trimmed().isEmpty()
                    && wanted.groupNames[a].trimmed().compare(
                           wanted.groupNames[b].trimmed(), Qt::CaseInsensitive)
                        == 0)
                    refusals << QStringLiteral("Groups %1 and %2 cannot both be called %3.")
                                    .arg(a + 1)
                                    .arg(b + 1)
                                    .arg(wanted.groupNames[b]);
            }
        }
    }
    if (e.simulate && raceControlOpen)
        refusals << QStringLiteral("Simulate mode can be changed only while Race Control is closed: leave "
                                   "Race Control with its Exit button, then save again.");
    plan.refusal = refusals.join(u'\n');
    if (namesChanged && plan.refusal.isEmpty())
        plan.standingsWithOldNames = writtenStandings(context.root);
    return plan;
}

Result<QStringList> saveEventSettings(TrackDay &context, const EventSettingsPlan &plan)
{
    if (!plan.refusal.isEmpty())
        return Error { QString(), plan.refusal };
    QStringList words;
    if (plan.nothingChanged())
        return words;
    const SiteEdits &e = plan.edits;
    const Result<bool> saved = saveSiteEdits(context.root.data(files::siteSettings), e, &words);
    if (!saved)
        return Error { saved.error().subject,
            saved.error().reason + QStringLiteral("; the settings were not changed") };

    SiteConfig &site = context.site;
    SiteSignals &notify = siteSignals(context);
    if (e.placeLine || e.unitNumber || e.regionName) {
        site.placeLine = e.placeLine.value_or(site.placeLine);
        site.unitNumber = e.unitNumber.value_or(site.unitNumber);
        site.regionName = e.regionName.value_or(site.regionName);
        emit notify.siteTextsChanged();
    }
    bool namesChanged = false;
    for (int g = 0; g < 4; ++g) {
        if (const auto &name = e.groupNames[size_t(g)]) {
            site.groupNames[g] = *name;
            namesChanged = true;
        }
    }
    if (namesChanged) {
        emit notify.groupNamesChanged();
        for (const QString &f : plan.standingsWithOldNames)
            words << QStringLiteral("%1 keeps the old group names until the standings are written again.")
                         .arg(f);
    }
    if (e.simulate) {
        site.simulate = *e.simulate;
        emit notify.simulateModeChanged();
    }
    return words;
}

} // namespace hb
