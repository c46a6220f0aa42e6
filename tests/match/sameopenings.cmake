# The committed openings are the ones `nullmate-match openings 100 11` makes.
execute_process(COMMAND ${TOOL} openings 100 11 OUTPUT_VARIABLE made RESULT_VARIABLE status)
file(READ ${FILE} committed)
if(NOT status EQUAL 0 OR NOT made STREQUAL committed)
  message(FATAL_ERROR "tools/match/openings.txt is not what 'nullmate-match openings 100 11' makes")
endif()
