# The layering of the folders, from their symbols (see layering.sh): each library of the
# list may use only the libraries before it, except that the two front ends, last, may not
# use each other, and the xboard front end may not use the UCI program's own search
# (selective) or its network (nnue, which uses the board alone), which only the UCI front end
# builds on.
set(layering_libraries)
set(layering_below)
foreach(name board moves eval search engine)
  list(JOIN layering_below "," below)
  list(APPEND layering_libraries "${name}=$<TARGET_FILE:bitrook_${name}>=${below}")
  list(APPEND layering_below ${name})
endforeach()
list(JOIN layering_below "," below)
list(APPEND layering_libraries "nnue=$<TARGET_FILE:bitrook_nnue>=board")
list(APPEND layering_libraries "selective=$<TARGET_FILE:bitrook_selective>=${below},nnue")
list(APPEND layering_libraries "xboard=$<TARGET_FILE:bitrook_xboard>=${below}")
list(APPEND layering_libraries "uci=$<TARGET_FILE:bitrook_uci>=${below},nnue,selective")
add_test(NAME layering COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/layering.sh ${CMAKE_NM} ${layering_libraries})
