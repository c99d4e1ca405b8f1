/// The faceplate handlers of the blocks.
#pragma once

#include "Platform/Services/IFaceplateService.h"

namespace kora::KrRecipe {

extern WebHandler const webServiceFBKrRecipeXml;
extern WebHandler const webServiceFBKrRecipeCsv;
extern WebHandler const webServiceFBKrRecipeRegPar;
extern WebHandler const webServiceFBKrRecipeRegParSync;
extern WebHandler const webServiceFBKrRecipeUI;

} // namespace kora::KrRecipe
