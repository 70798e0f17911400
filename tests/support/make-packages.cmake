# The packages of one build, made by cpack into OUT from that build's CONFIG; a build never made
# is named, with the preset that makes it (PRESET), rather than left to cpack's own complaint.
# Usage: cmake -DCPACK=... -DCONFIG=... -DOUT=... -DPRESET=... -P make-packages.cmake
if(NOT EXISTS "${CONFIG}")
  message(FATAL_ERROR "${CONFIG} is not built: build it first with "
                      "`cmake --preset ${PRESET} && cmake --build build/${PRESET}`")
endif()
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${OUT}" COMMAND_ERROR_IS_FATAL ANY)
