/*
 * Ties the library to its host through MODULE, whose init and exit functions pass their phase on
 * to KrLibrary. Init also hands over publishServices, which publishes the parameter factory and
 * then registers the auditing texts. Neither step reports a failure to its caller.
 */
#include "JxCmp/Module/Module.h"

#include "JxCmp/Library/KrLibrary.h"
#include "JxRecipe/Core/RecipeAuditEvent.h"
#include "JxRecipe/Registration/StdParameterFactory.h"
#include "Platform/Services/IConfigService.h"

#include <memory>
#include <tuple>

namespace kora {
namespace {

void publishParameterFactory(IComService& com, IService* library)
{
    auto factory = std::make_unique<KrRecipe::StdParameterFactory>();
    // A factory that could not subscribe is not registered. The unique_ptr gives up ownership only
    // after both calls succeed; otherwise it deletes the factory on return.
    if (!factory->subscribeToPvNames().isNegative() &&
        !com.registerService(Pelon::Pointer<IService>(factory.get()), library).isNegative())
        std::ignore = factory.release();
}

void registerAuditingTexts(IComService& com)
{
    auto const config = serviceCast<IConfigService>(com.getService(IConfigService::NAME, SERVICE_VERSION));
    if (!config)
        return;
    for (char const* const key :
         {"krrecipexml/kora.Recipe.Xml/Auditing/Type", "krrecipecsv/kora.Recipe.Csv/Auditing/Type"}) {
        config->registerEnumText(key, "0", "", "None");
        config->registerEnumText(key, "1", "", "KrAudit");
    }
}

void publishServices(IComService* com, IService* library)
{
    publishParameterFactory(*com, library);
    registerAuditingTexts(*com);
}

} // namespace

KR_API std::int32_t libraryInit(std::int32_t phase)
{
    KrLibrary::init(phase, "KrRecipe", publishServices);
    return 0;
}

KR_API std::int32_t libraryExit(std::int32_t phase)
{
    KrLibrary::exit(phase);
    return 0;
}

// With constinit, an initialiser that would have to run at load time does not compile.
constinit ModuleDefinition const MODULE{KrRecipe::RecipeAuditEvent::preparePool, libraryInit, libraryExit};

} // namespace kora
