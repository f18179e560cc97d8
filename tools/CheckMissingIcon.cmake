# A picture that names an icon the set lacks must stop the build, naming the key and the icon.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/pictures.json [[{
  "coins": {"icon": "coins", "color": "#ffcc00"},
  "zombie": {"icon": "no-such-icon", "color": "#55aa33"}
}]])
file(WRITE ${WORK}/icons.json [[{"width": 512, "height": 512,
  "icons": {"coins": {"body": "<path fill=\"currentColor\" d=\"M0 0h512v512H0z\"/>"}}}]])
execute_process(COMMAND ${TOOL} ${WORK}/pictures.json ${WORK}/icons.json ${WORK}/out ${WORK}/stamp
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "make_pictures succeeded with an unknown icon")
endif()
if(NOT err MATCHES "pictures\\.json: picture \"zombie\": icon \"no-such-icon\" is not in .*icons\\.json")
  message(FATAL_ERROR "the message does not name the key and the icon:\n${err}")
endif()
if(EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "a failed run wrote its stamp, so the build would not run it again")
endif()
