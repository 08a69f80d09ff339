"""Shared drawing, file-format and audio helpers of the asset generators."""
