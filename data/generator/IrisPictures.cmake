# The iris page's pictures, drawn at build time by a generator of our own (IrisPictures.h):
# the resource bitmaps go into the iris library as ":/BITMAP/<id>", the pictures of the sample
# product database and of the eye samples into the program folder's Data.
# The drawings are a library of their own: the tests and benchmarks draw their camera's eyes with
# the samples' eye (#include "IrisPictures.h").
add_library(qelovan_irispictures STATIC
    ${CMAKE_SOURCE_DIR}/data/generator/IrisPictures.cpp
    ${CMAKE_SOURCE_DIR}/data/generator/IrisPictures.h)
target_include_directories(qelovan_irispictures INTERFACE ${CMAKE_SOURCE_DIR}/data/generator)
target_link_libraries(qelovan_irispictures PUBLIC Qt6::Gui PRIVATE qelovan_warnings)
add_executable(qelovan-picturegen ${CMAKE_SOURCE_DIR}/data/generator/picturegen.cpp)
set_target_properties(qelovan-picturegen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(qelovan-picturegen PRIVATE qelovan_irispictures qelovan_warnings)

set(IRIS_BITMAP_DIR ${CMAKE_BINARY_DIR}/generated/bitmaps)
set(IRIS_BITMAPS)
foreach(id 138 139 144 145)
    set(file ${IRIS_BITMAP_DIR}/${id}.png)
    list(APPEND IRIS_BITMAPS ${file})
    set_source_files_properties(${file} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${id})
endforeach()
add_custom_command(
    OUTPUT ${IRIS_BITMAPS}
    COMMAND qelovan-picturegen bitmaps ${IRIS_BITMAP_DIR}
    DEPENDS qelovan-picturegen
    COMMENT "Drawing the iris page's resource bitmaps")
qt_add_resources(qelovan_iris iris_bitmaps PREFIX "/BITMAP" BASE ${IRIS_BITMAP_DIR}
    FILES ${IRIS_BITMAPS})

set(IRIS_PICTURES_STAMP ${CMAKE_BINARY_DIR}/iris-pictures.stamp)
add_custom_command(
    OUTPUT ${IRIS_PICTURES_STAMP}
    COMMAND qelovan-picturegen data ${PROGRAM_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${IRIS_PICTURES_STAMP}
    DEPENDS qelovan-picturegen
    COMMENT "Drawing the sample products' and eye samples' pictures")
add_custom_target(iris-pictures ALL DEPENDS ${IRIS_PICTURES_STAMP})
