# The network's pipeline on a small scale: data generator, trainer, engine (network_pipeline.sh).
add_test(NAME network_pipeline
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/network_pipeline.sh $<TARGET_FILE:datagen>
          ${PROJECT_SOURCE_DIR}/tools/train-network $<TARGET_FILE:bitrook_tests>)
set_tests_properties(network_pipeline PROPERTIES TIMEOUT 600)
