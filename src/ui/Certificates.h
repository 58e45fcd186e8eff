#pragma once

#include "event/final/StandingsSheets.h"
#include "ui/Printable.h"

#include <QString>
#include <vector>

class QPagedPaintDevice;

namespace hb {

struct SiteConfig;

// The awards of the day: every place and award somebody took, in the
// standings' order. A place nobody takes gets no certificate.
std::vector<StandingsEntry> certificateAwards(const std::vector<StandingsEntry> &standings);

// What a certificate says the award is: "1st Place - Cubs", "Turtle - Groups 1-4".
QString awardTitle(const StandingsEntry &award);

// One landscape page per award: the site texts, the award, the racer's name
// and car number and the score.
int paintCertificates(
    QPagedPaintDevice &device, const std::vector<StandingsEntry> &awards, const SiteConfig &site);

Printable printableCertificates(const std::vector<StandingsEntry> &awards, const SiteConfig &site);

} // namespace hb
