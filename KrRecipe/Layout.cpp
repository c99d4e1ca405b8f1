/// The layout that PLC programs are compiled against.

#include "KrRecipe/KrRecipe.h"

// Code ends at byte 10, and the 4-byte alignment of the enums rounds the size up to 12.
// KrRecipeDiagType only wraps this structure, so each Diag below takes the same 12 bytes.
static_assert(sizeof(KrRecipeStatusIDType) == 12);
static_assert(offsetof(KrRecipeStatusIDType, Severity) == 4);
static_assert(offsetof(KrRecipeStatusIDType, Code) == 8);

// The texts take 101 + 256 + 21 = 378 bytes, so two bytes of padding stand before DateTime at 380.
static_assert(sizeof(KrRecipeHeaderType) == 384);
static_assert(offsetof(KrRecipeHeaderType, Description) == 101);
static_assert(offsetof(KrRecipeHeaderType, Version) == 357);
static_assert(offsetof(KrRecipeHeaderType, DateTime) == 380);

static_assert(sizeof(KrRecipeXmlInfoType) == 276);
static_assert(offsetof(KrRecipeXmlInfoType, Diag) == 8);
static_assert(offsetof(KrRecipeXmlInfoType, LastLoadedRecipe) == 20);

// The members are those of the XML structure, but here the text comes before Diag: 8 + 256 = 264.
// Both sizes must stay at 276, since one set of offsets checks the two file blocks further down.
static_assert(sizeof(KrRecipeCsvInfoType) == 276);
static_assert(offsetof(KrRecipeCsvInfoType, LastLoadedRecipe) == 8);
static_assert(offsetof(KrRecipeCsvInfoType, Diag) == 264);

// Nine bytes are used, and the uint16_t at the start rounds the size up to 10.
static_assert(sizeof(KrRecipeUISetupType) == 10);
static_assert(offsetof(KrRecipeUISetupType, RecipeListScrollWindow) == 2);
static_assert(offsetof(KrRecipeUISetupType, Confirmation) == 3);
static_assert(offsetof(KrRecipeUISetupType, AutoLoadHeader) == 8);

// Twenty names of 256 bytes end at 5120. Two uint16_t and four one-byte buttons then reach 5128,
// so the floats need no padding. Sizes ends at 5216, and twenty texts of 51 bytes fill the rest up
// to 6236.
static_assert(sizeof(KrRecipeUIRecipeListType) == 6236);
static_assert(offsetof(KrRecipeUIRecipeListType, SelectedIndex) == 5120);
static_assert(offsetof(KrRecipeUIRecipeListType, PageUp) == 5124);
static_assert(offsetof(KrRecipeUIRecipeListType, RangeStart) == 5128);
static_assert(offsetof(KrRecipeUIRecipeListType, Sizes) == 5136);
static_assert(offsetof(KrRecipeUIRecipeListType, LastModified) == 5216);

// Filter ends at 6494, so two bytes of padding stand before SortOrder.
static_assert(sizeof(KrRecipeUIRecipeType) == 7144);
static_assert(offsetof(KrRecipeUIRecipeType, Load) == 6236);
static_assert(offsetof(KrRecipeUIRecipeType, Filter) == 6238);
static_assert(offsetof(KrRecipeUIRecipeType, SortOrder) == 6496);
static_assert(offsetof(KrRecipeUIRecipeType, Refresh) == 6500);
static_assert(offsetof(KrRecipeUIRecipeType, NewFileName) == 6504);
static_assert(offsetof(KrRecipeUIRecipeType, Header) == 6760);

static_assert(sizeof(KrRecipeUIMessageBoxType) == 12);
static_assert(offsetof(KrRecipeUIMessageBoxType, Type) == 4);
static_assert(offsetof(KrRecipeUIMessageBoxType, Confirm) == 8);

// A nested structure that changes its size moves all that follows it. Recipe ends at 4 + 7144 =
// 7148, and New uses 257 bytes up to 7405, which is padded to 7408 for MessageBox.
static_assert(sizeof(KrRecipeUIConnectType) == 7424);
static_assert(offsetof(KrRecipeUIConnectType, Recipe) == 4);
static_assert(offsetof(KrRecipeUIConnectType, New) == 7148);
static_assert(offsetof(KrRecipeUIConnectType, MessageBox) == 7408);
static_assert(offsetof(KrRecipeUIConnectType, DefaultLayerStatus) == 7420);

// An instance holds addresses, so these figures are those of the 32-bit controller.
#if UINTPTR_MAX == UINT32_MAX

template <class FB>
constexpr bool IS_FILE_BLOCK = sizeof(FB) == 324 && offsetof(FB, DeviceName) == 4 &&
                               offsetof(FB, FileName) == 8 && offsetof(FB, Header) == 12 &&
                               offsetof(FB, Category) == 16 && offsetof(FB, LoadType) == 20 &&
                               offsetof(FB, StatusID) == 24 && offsetof(FB, Info) == 28 &&
                               offsetof(FB, Internal) == 304 && offsetof(FB, Enable) == 312 &&
                               offsetof(FB, Load) == 314 && offsetof(FB, Save) == 315 &&
                               offsetof(FB, Active) == 317 && offsetof(FB, CommandDone) == 320;
// Info ends at 28 + 276 = 304, where the two words of Internal begin. The nine BOOLs from 312 end
// at 321, which rounds up to 324.
static_assert(IS_FILE_BLOCK<KrRecipeXmlInstance> && IS_FILE_BLOCK<KrRecipeCsvInstance>);

template <class FB>
constexpr bool IS_PARAMETER_BLOCK = sizeof(FB) == 44 && offsetof(FB, PVName) == 4 &&
                                    offsetof(FB, Category) == 8 && offsetof(FB, StatusID) == 12 &&
                                    offsetof(FB, Info) == 16 && offsetof(FB, Internal) == 28 &&
                                    offsetof(FB, Enable) == 36;
static_assert(IS_PARAMETER_BLOCK<KrRecipeRegParInstance> && IS_PARAMETER_BLOCK<KrRecipeRegParSyncInstance>);
static_assert(offsetof(KrRecipeRegParInstance, Active) == 38);
static_assert(offsetof(KrRecipeRegParInstance, UpdateNotification) == 40);
// ConfirmSave is an input and so stands before Active, which moves the outputs one byte on from
// those of KrRecipeRegParInstance. The BOOLs end at 43 instead of 41, and both round up to 44.
static_assert(offsetof(KrRecipeRegParSyncInstance, ConfirmSave) == 38);
static_assert(offsetof(KrRecipeRegParSyncInstance, Active) == 39);
static_assert(offsetof(KrRecipeRegParSyncInstance, SaveNotification) == 42);

// UISetup ends at 14, so UIConnect is padded to 16. The four BOOLs fill bytes 44 to 47 and leave
// no spare byte: a fifth would grow the instance to 52.
static_assert(sizeof(KrRecipeUIInstance) == 48);
static_assert(offsetof(KrRecipeUIInstance, UISetup) == 4);
static_assert(offsetof(KrRecipeUIInstance, UIConnect) == 16);
static_assert(offsetof(KrRecipeUIInstance, StatusID) == 20);
static_assert(offsetof(KrRecipeUIInstance, Info) == 24);
static_assert(offsetof(KrRecipeUIInstance, Internal) == 36);
static_assert(offsetof(KrRecipeUIInstance, Enable) == 44);
static_assert(offsetof(KrRecipeUIInstance, Active) == 46);

#endif
