# The cues every package puts in Assets/ beside the game: the sounds in the project's Assets/,
# as paths from the project's root, in the order of their names.
file(GLOB MINEFIELD_CUES RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/Assets/*.wav)
