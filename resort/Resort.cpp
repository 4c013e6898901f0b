/*
 * Assembles a scene that can run the resort: the systems go in first, then the game's component
 * types are registered. InstallResort sets up the user data before anything else, because the save
 * store and the analytics file both take their folder from it.
 */
#include "resort/Resort.h"

#include "audio/AudioComponents.h"
#include "beach/BeachComponents.h"
#include "catalogue/CatalogueComponents.h"
#include "managers/ManagersComponents.h"
#include "money/MoneyComponents.h"
#include "persistence/PersistenceComponents.h"
#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/SaveStore.h"
#include "platform/services/UserData.h"
#include "platform/ui/Ui.h"
#include "player/PlayerComponents.h"
#include "purchases/PurchasesComponents.h"
#include "stations/StationsComponents.h"

namespace sunbed {

void RegisterResortComponents(ComponentRegistry& registry) {
    RegisterAudioComponents(registry);
    RegisterCatalogueComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterStationsComponents(registry);
    RegisterPurchasesComponents(registry);
    RegisterBeachComponents(registry);
    RegisterManagersComponents(registry);
    RegisterMoneyComponents(registry);
    RegisterPersistenceComponents(registry);
}

void InstallResort(Scene& scene, ComponentRegistry& registry, const ResortFolders& folders) {
    const UserData& userData = scene.AddSystem<UserData>(folders.saveDir, &scene.log);
    scene.AddSystem<SaveStore>(scene.log, userData.Folder(),
                               folders.newGame ? SaveStore::Start::NewGame : SaveStore::Start::Load);
    InstallPhysics(scene, registry);
    // The state behaviours go into the registry that InstallAnimation's result hands out, not into
    // the component registry, so animation has to be installed first.
    RegisterBeachStateBehaviours(InstallAnimation(scene, registry).StateBehaviours());
    InstallUi(scene, registry);
    InstallAudio(scene, registry, folders.soundDir);
    // The analytics path is left empty when no file is wanted.
    scene.AddSystem<AnalyticsSdk>(scene, folders.analyticsFile ? userData.Folder() + "/analytics.jsonl" : "");
    RegisterResortComponents(registry);
}

}  // namespace sunbed
