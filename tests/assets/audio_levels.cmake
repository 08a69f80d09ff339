# Level boards, particle effects and the fox armature of the generated assets.
add_test(NAME assets_audio_levels COMMAND ${PIPPLEFOX_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/check_audio_levels.py ${PIPPLEFOX_ASSET_DIR})
