# What the steps that walk every defined target share (the precompiled
# headers, the batches, the header check, the link graph).
include_guard(GLOBAL)

# Every target defined in <dir> and the folders below it.
function(fiscora_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    fiscora_targets_below(below ${subdir})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
