# quorlan_embed_resource(<target> <symbol> <file>)
# Turns a binary file into a byte array linked into <target>, so the program carries its
# resources and never looks them up on disk at run time. The array is reached as
#   extern const unsigned char <symbol>[];  extern const std::size_t <symbol>_size;
function(quorlan_embed_resource target symbol file)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
                -P "${PROJECT_SOURCE_DIR}/cmake/embed_resource_run.cmake"
        DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/embed_resource_run.cmake"
        COMMENT "Embedding ${symbol}"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()
