#include "KrRecipe/Faceplates.h"

#include "JxCmp/Faceplate/Replies.h"
#include "KrRecipe/KrRecipe.h"

namespace kora::Faceplate::Iec {

KR_ENUMERATION(KrRecipeErrorEnum, KR_VALUE(krRECIPE_NO_ERROR), KR_VALUE(krRECIPE_ERR_ACTIVATION),
               KR_VALUE(krRECIPE_ERR_KRLINK_NULL), KR_VALUE(krRECIPE_ERR_KRLINK_INVALID),
               KR_VALUE(krRECIPE_ERR_KRLINK_CHANGED), KR_VALUE(krRECIPE_ERR_KRLINK_CORRUPT),
               KR_VALUE(krRECIPE_ERR_KRLINK_IN_USE), KR_VALUE(krRECIPE_ERR_CONFIG_INVALID),
               KR_VALUE(krRECIPE_ERR_SAVE_DATA), KR_VALUE(krRECIPE_ERR_LOAD_DATA),
               KR_VALUE(krRECIPE_ERR_INVALID_FILE_DEV), KR_VALUE(krRECIPE_ERR_INVALID_FILE_NAME),
               KR_VALUE(krRECIPE_ERR_CMD_IN_PROGRESS), KR_VALUE(krRECIPE_WRN_SAVE_WITH_WARN),
               KR_VALUE(krRECIPE_WRN_LOAD_WITH_WARN), KR_VALUE(krRECIPE_ERR_SAVE_WITH_ERRORS),
               KR_VALUE(krRECIPE_ERR_LOAD_WITH_ERRORS), KR_VALUE(krRECIPE_ERR_MISSING_RECIPE),
               KR_VALUE(krRECIPE_ERR_MISSING_KRFILE), KR_VALUE(krRECIPE_ERR_INVALID_SORT_ORDER),
               KR_VALUE(krRECIPE_WRN_MISSING_UICONNECT), KR_VALUE(krRECIPE_ERR_INVALID_PV_NAME),
               KR_VALUE(krRECIPE_ERR_INVALID_LOAD_TYPE), KR_VALUE(krRECIPE_ERR_LISTING_FILES),
               KR_VALUE(krRECIPE_ERR_PV_NAME_NULL), KR_VALUE(krRECIPE_WRN_NO_PV_REGISTERED),
               KR_VALUE(krRECIPE_ERR_SYNC_SAVE_ACTIVE), KR_VALUE(krRECIPE_ERR_DELETING_FILE),
               KR_VALUE(krRECIPE_WRN_EMPTY_RECIPE), KR_VALUE(krRECIPE_INF_WAIT_RECIPE_FB),
               KR_VALUE(krRECIPE_ERR_RENAMING_FILE), KR_VALUE(krRECIPE_WRN_NO_PV_FOUND));
KR_ENUMERATION(KrRecipeXmlLoadEnum, KR_VALUE(krRECIPE_XML_LOAD_ALL), KR_VALUE(krRECIPE_XML_LOAD_HEADER));
KR_ENUMERATION(KrRecipeCsvLoadEnum, KR_VALUE(krRECIPE_CSV_LOAD_ALL), KR_VALUE(krRECIPE_CSV_LOAD_HEADER));
KR_ENUMERATION(KrRecipeUIStatusEnum, KR_VALUE(krRECIPE_UI_STATUS_IDLE), KR_VALUE(krRECIPE_UI_STATUS_LOAD),
               KR_VALUE(krRECIPE_UI_STATUS_SAVE), KR_VALUE(krRECIPE_UI_STATUS_CREATE),
               KR_VALUE(krRECIPE_UI_STATUS_REFRESH), KR_VALUE(krRECIPE_UI_STATUS_NOTIFY),
               KR_VALUE(krRECIPE_UI_STATUS_DELETE), KR_VALUE(krRECIPE_UI_STATUS_RENAME),
               KR_VALUE(krRECIPE_UI_STATUS_ERROR));
KR_ENUMERATION(KrRecipeUISortOrderEnum, KR_VALUE(krRECIPE_UI_SORT_ASCENDING),
               KR_VALUE(krRECIPE_UI_SORT_DESCENDING), KR_VALUE(krRECIPE_UI_SORT_DATE_ASCENDING),
               KR_VALUE(krRECIPE_UI_SORT_DATE_DESCENDING));
KR_ENUMERATION(KrRecipeUIMessageEnum, KR_VALUE(krRECIPE_UI_MSG_NONE), KR_VALUE(krRECIPE_UI_MSG_CONFIRM_LOAD),
               KR_VALUE(krRECIPE_UI_MSG_CONFIRM_SAVE), KR_VALUE(krRECIPE_UI_MSG_CONFIRM_CREATE),
               KR_VALUE(krRECIPE_UI_MSG_CONFIRM_DELETE), KR_VALUE(krRECIPE_UI_MSG_CONFIRM_RENAME));

KR_STRUCTURE(KrRecipeStatusIDType, KR_MEMBER(ID, KrRecipeErrorEnum), KR_MEMBER(Severity, KrComSeveritiesEnum),
             KR_MEMBER(Code, UINT));
KR_STRUCTURE(KrRecipeDiagType, KR_MEMBER(StatusID, KrRecipeStatusIDType));
KR_STRUCTURE(KrRecipeInfoType, KR_MEMBER(Diag, KrRecipeDiagType));
KR_STRUCTURE(KrRecipeHeaderType, KR_MEMBER(Name, STRING), KR_MEMBER(Description, STRING),
             KR_MEMBER(Version, STRING), KR_MEMBER(DateTime, DATE_AND_TIME));
constexpr Type KrRecipeXmlHeaderType = renamed(KrRecipeHeaderType, "KrRecipeXmlHeaderType");
constexpr Type KrRecipeCsvHeaderType = renamed(KrRecipeHeaderType, "KrRecipeCsvHeaderType");
constexpr Type KrRecipeUIHeaderType = renamed(KrRecipeHeaderType, "KrRecipeUIHeaderType");
KR_STRUCTURE(KrRecipeXmlInfoType, KR_MEMBER(FileSize, UDINT), KR_MEMBER(PendingSync, UDINT),
             KR_MEMBER(Diag, KrRecipeDiagType), KR_MEMBER(LastLoadedRecipe, STRING));
KR_STRUCTURE(KrRecipeCsvInfoType, KR_MEMBER(FileSize, UDINT), KR_MEMBER(PendingSync, UDINT),
             KR_MEMBER(LastLoadedRecipe, STRING), KR_MEMBER(Diag, KrRecipeDiagType));
KR_STRUCTURE(KrRecipeUISetupConfirmType, KR_MEMBER(RecipeLoad, BOOL), KR_MEMBER(RecipeSave, BOOL),
             KR_MEMBER(RecipeCreate, BOOL), KR_MEMBER(RecipeDelete, BOOL), KR_MEMBER(RecipeRename, BOOL));
KR_STRUCTURE(KrRecipeUISetupType, KR_MEMBER(RecipeListSize, UINT).initially("20"),
             KR_MEMBER(RecipeListScrollWindow, USINT).initially("1"),
             KR_MEMBER(Confirmation, KrRecipeUISetupConfirmType), KR_MEMBER(AutoLoadHeader, BOOL));
KR_STRUCTURE(KrRecipeUIRecipeListType, KR_MEMBER(Names, STRING), KR_MEMBER(SelectedIndex, UINT),
             KR_MEMBER(MaxSelection, UINT), KR_MEMBER(PageUp, BOOL), KR_MEMBER(PageDown, BOOL),
             KR_MEMBER(StepUp, BOOL), KR_MEMBER(StepDown, BOOL), KR_MEMBER(RangeStart, REAL),
             KR_MEMBER(RangeEnd, REAL), KR_MEMBER(Sizes, UDINT), KR_MEMBER(LastModified, STRING));
KR_STRUCTURE(KrRecipeUIRecipeType, KR_MEMBER(List, KrRecipeUIRecipeListType), KR_MEMBER(Load, BOOL),
             KR_MEMBER(Save, BOOL), KR_MEMBER(Filter, STRING), KR_MEMBER(SortOrder, KrRecipeUISortOrderEnum),
             KR_MEMBER(Refresh, BOOL), KR_MEMBER(UpdateNotification, BOOL), KR_MEMBER(Delete, BOOL),
             KR_MEMBER(Rename, BOOL), KR_MEMBER(NewFileName, STRING),
             KR_MEMBER(Header, KrRecipeUIHeaderType));
KR_STRUCTURE(KrRecipeUINewType, KR_MEMBER(FileName, STRING), KR_MEMBER(Create, BOOL));
KR_STRUCTURE(KrRecipeUIMessageBoxType, KR_MEMBER(LayerStatus, UINT), KR_MEMBER(Type, KrRecipeUIMessageEnum),
             KR_MEMBER(Confirm, BOOL), KR_MEMBER(Cancel, BOOL));
KR_STRUCTURE(KrRecipeUIConnectType, KR_MEMBER(Status, KrRecipeUIStatusEnum),
             KR_MEMBER(Recipe, KrRecipeUIRecipeType), KR_MEMBER(New, KrRecipeUINewType),
             KR_MEMBER(MessageBox, KrRecipeUIMessageBoxType), KR_MEMBER(DefaultLayerStatus, UINT));

KR_BLOCK(KrRecipeXml, KrRecipeXmlInfoType, KR_INPUT(DeviceName, STRING, COMMAND),
         KR_INPUT(FileName, STRING, COMMAND), KR_INPUT(Header, KrRecipeXmlHeaderType, OPTIONAL_COMMAND),
         KR_INPUT(Category, STRING, OPTIONAL_COMMAND),
         KR_INPUT(LoadType, KrRecipeXmlLoadEnum, OPTIONAL_COMMAND), KR_INPUT(Load, BOOL, COMMAND),
         KR_INPUT(Save, BOOL, COMMAND), KR_INPUT(UpdateNotification, BOOL, OPTIONAL_COMMAND),
         KR_OUTPUT(CommandBusy, BOOL, OPTIONAL_COMMAND), KR_OUTPUT(CommandDone, BOOL, COMMAND));
KR_BLOCK(KrRecipeCsv, KrRecipeCsvInfoType, KR_INPUT(DeviceName, STRING, COMMAND),
         KR_INPUT(FileName, STRING, COMMAND), KR_INPUT(Header, KrRecipeCsvHeaderType, OPTIONAL_COMMAND),
         KR_INPUT(Category, STRING, OPTIONAL_COMMAND),
         KR_INPUT(LoadType, KrRecipeCsvLoadEnum, OPTIONAL_COMMAND), KR_INPUT(Load, BOOL, COMMAND),
         KR_INPUT(Save, BOOL, COMMAND), KR_INPUT(UpdateNotification, BOOL, OPTIONAL_COMMAND),
         KR_OUTPUT(CommandBusy, BOOL, OPTIONAL_COMMAND), KR_OUTPUT(CommandDone, BOOL, COMMAND));
KR_BLOCK(KrRecipeRegPar, KrRecipeInfoType, KR_INPUT(PVName, STRING, PARAMETER),
         KR_INPUT(Category, STRING, OPTIONAL_PARAMETER),
         KR_OUTPUT(UpdateNotification, BOOL, OPTIONAL_COMMAND));
KR_BLOCK(KrRecipeRegParSync, KrRecipeInfoType, KR_INPUT(PVName, STRING, PARAMETER),
         KR_INPUT(Category, STRING, OPTIONAL_PARAMETER), KR_INPUT(ConfirmSave, BOOL, COMMAND),
         KR_OUTPUT(UpdateNotification, BOOL, OPTIONAL_COMMAND), KR_OUTPUT(SaveNotification, BOOL, COMMAND));
KR_BLOCK(KrRecipeUI, KrRecipeInfoType, KR_INPUT(UISetup, KrRecipeUISetupType, PARAMETER),
         KR_INPUT(UIConnect, KrRecipeUIConnectType, COMMAND));

} // namespace kora::Faceplate::Iec

namespace kora::KrRecipe {

constinit WebHandler const webServiceFBKrRecipeXml = Faceplate::webService<Faceplate::Iec::KrRecipeXml>;
constinit WebHandler const webServiceFBKrRecipeCsv = Faceplate::webService<Faceplate::Iec::KrRecipeCsv>;
constinit WebHandler const webServiceFBKrRecipeRegPar = Faceplate::webService<Faceplate::Iec::KrRecipeRegPar>;
constinit WebHandler const webServiceFBKrRecipeRegParSync =
    Faceplate::webService<Faceplate::Iec::KrRecipeRegParSync>;
constinit WebHandler const webServiceFBKrRecipeUI = Faceplate::webService<Faceplate::Iec::KrRecipeUI>;

} // namespace kora::KrRecipe
