/*
 * Saves a setpoint as a recipe and records it once per second for as long as baking is set. The
 * instances are static because the blocks keep their state in them from one cycle to the next.
 */
#include "KrData/KrData.h"
#include "KrRecipe/KrRecipe.h"

float gSetpoint = 220.5F;

static KrRecipeCsvInstance recipe = {.DeviceName = "Disk", .FileName = "bread", .Enable = 1};
static KrRecipeRegParInstance parameter = {.PVName = "gSetpoint", .Enable = 1};
static KrDataRecorderInstance recorder = {.DeviceName = "Disk", .SamplingTime = 1000, .Enable = 1};
static KrDataRegParInstance column = {.PVName = "gSetpoint", .Unit = "degC", .Enable = 1};

/* The task calls this in every cycle. */
void cyclic(KrComIdentType* recipeLink, KrComIdentType* recorderLink, KrBool baking)
{
    recipe.KrLink = parameter.KrLink = recipeLink;
    /* Active comes from the previous cycle, as the registration is called further down. Save thus
       rises only once the parameter is registered. */
    recipe.Save = baking && parameter.Active;
    KrRecipeCsv(&recipe);
    KrRecipeRegPar(&parameter);

    recorder.KrLink = column.KrLink = recorderLink;
    recorder.Record = baking && recorder.Active && column.Active && column.StatusID == 0;
    KrDataRecorder(&recorder);
    KrDataRegPar(&column);
}
