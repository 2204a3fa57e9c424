# Lets a console program, a test or a benchmark link the product library (the plug-in's shared
# code) the way JUCE's own format wrappers do: same headers, same module settings, no second copy
# of any source.
function(q9r_link_product target)
    target_link_libraries(${target} PRIVATE
        Q9R270
        juce::juce_recommended_config_flags)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Q9R270,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<FILTER:$<TARGET_PROPERTY:Q9R270,COMPILE_DEFINITIONS>,EXCLUDE,JucePlugin_Build_|JUCE_SHARED_CODE|JUCE_STANDALONE_APPLICATION>)
endfunction()
