# Installs the built sdkui into a fresh prefix, builds the consumer projects against it and runs
# them.
# cmake -DSDKUI_BUILD=<build folder> -DWORK=<scratch folder> -P run.cmake
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
    execute_process(COMMAND ${ARGV} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGV}\n${out}")
    endif()
    message("${out}")
endfunction()

run(${CMAKE_COMMAND} --install ${SDKUI_BUILD} --prefix ${prefix})
# A game in C++, and one in C only.
foreach(game consumer consumer_c)
    run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/../${game} -B ${WORK}/${game} -G Ninja
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
    run(${CMAKE_COMMAND} --build ${WORK}/${game})
endforeach()
run(${WORK}/consumer/consumer)
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${prefix}/bin/sdkui-preview --route /notice
    --out ${WORK}/preview)
if(NOT EXISTS ${WORK}/preview/notice.png)
    message(FATAL_ERROR "the installed preview drew nothing")
endif()
run(${WORK}/consumer_c/c_consumer)
