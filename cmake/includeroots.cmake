# Include roots: every library exports a folder of its own in the build tree that holds a link to
# its source folder and nothing else. `#include "engine/rules/board.h"` keeps its spelling, but a
# target sees only the folders of the libraries it links: an include across a layer the wrong
# way (engine to view or Qt, platform to view or shell) finds no file and fails to compile.
# The layers: shell -> view -> session -> engine, and view -> platform -> Qt.

# Makes <build>/include/<name>/<folder> a link to the source folder, for every folder given,
# and leaves the root in NULLMATE_INCLUDE_ROOT.
function(nullmate_make_include_root name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(NULLMATE_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

# Gives `target` and whatever links it the headers of the given source folders, and only those.
function(nullmate_export_headers target)
  nullmate_make_include_root(${target} ${ARGN})
  target_include_directories(${target} PUBLIC ${NULLMATE_INCLUDE_ROOT})
endfunction()
