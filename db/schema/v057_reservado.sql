-- Reserved for another branch's step.
SELECT 1
