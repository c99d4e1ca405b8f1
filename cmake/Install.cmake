# The two modules and all that a PLC program includes. The host runtime is not part of the product.
include(GNUInstallDirs)

install(TARGETS KrRecipe KrData)
install(FILES KrData/KrData.defaults TYPE LIB)
foreach(header KrRecipe/KrRecipe.h KrData/KrData.h Platform/IecTypes.h)
    cmake_path(GET header PARENT_PATH folder)
    install(FILES ${header} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/${folder}")
endforeach()
