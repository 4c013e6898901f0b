#include "visitors/VisitorsComponents.h"

#include "visitors/Bot.h"
#include "visitors/Visitors.h"

namespace sunbed {

void RegisterVisitorsComponents(ComponentRegistry& registry) {
    registry.Add<Visitors>();
    registry.Add<Bot>();
}

}  // namespace sunbed
